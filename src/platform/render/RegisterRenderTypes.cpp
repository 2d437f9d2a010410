/*
 * Gives the registry the text names of the drawing enums and components. The enum strings are the
 * spellings that scene fields use, so renaming one breaks scenes that hold the old text, while
 * renaming an enumerator in code does not.
 */
#include "platform/render/RegisterRenderTypes.h"

#include "platform/content/Registry.h"
#include "platform/render/CameraPass.h"
#include "platform/render/MeshRenderer.h"

// The names alone are enough here, as these classes serve only as template arguments;
// RenderSettings instantiates its RegisteredType in its own source file.
class RenderSettings;
class RoadRenderer;

void RegisterRenderTypes(Registry& registry) {
  registry.Enum<PrimitiveShape>("PrimitiveShape", {{"Box", PrimitiveShape::Box},
                                                   {"Cylinder", PrimitiveShape::Cylinder},
                                                   {"Sphere", PrimitiveShape::Sphere},
                                                   {"Capsule", PrimitiveShape::Capsule},
                                                   {"Plane", PrimitiveShape::Plane}});
  registry.Enum<ClearMode>("ClearMode", {{"Sky", ClearMode::Sky},
                                         {"Colour", ClearMode::Colour},
                                         {"DepthOnly", ClearMode::DepthOnly},
                                         {"Nothing", ClearMode::Nothing}});
  registry.Enum<FogMode>("FogMode", {{"None", FogMode::None},
                                     {"Linear", FogMode::Linear},
                                     {"Exponential", FogMode::Exponential}});
  registry.Component<MeshRenderer>("MeshRenderer");
  registry.Component<RoadRenderer>("RoadRenderer");
  registry.Component<RenderSettings>("RenderSettings");
}
