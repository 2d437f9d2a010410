#pragma once
// A flat-coloured, flat-shaded primitive shape drawn on its object's transform: the
// low-poly scenery, cars and props are built from these (one per child object).
//
// Scene fields:
//   "_shape":    "Box" | "Cylinder" | "Sphere" | "Capsule" | "Plane"   (default "Box")
//   "_size":     [x, y, z] units before the transform's scale (default [1, 1, 1]):
//                  Box      edge lengths along x, y, z
//                  Cylinder x = diameter, y = height (round about the local y axis)
//                  Capsule  x = diameter, y = total height (at least the diameter)
//                  Sphere   x = diameter
//                  Plane    x = width, z = depth, facing +y (y unused)
//   "_center":   [x, y, z] units, where the shape's centre sits in the object's space
//   "_segments": round shapes' sides around y, 3..64 (default 12)
//   "_rings":    sphere and capsule latitude bands, 2..32 (default 8)
//   "_color":    [r, g, b, a] 0..1, the material colour (default white)
// Drawn by every camera whose _cullingMask holds the object's layer.
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <vector>

enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Plane };

class MeshRenderer : public Behaviour {
 public:
  static void Describe(TypeInfo<MeshRenderer>& t);
  /// The enabled renderers of the loaded scenes, in the order they were enabled.
  static const std::vector<MeshRenderer*>& All();

  PrimitiveShape Shape() const { return _shape; }
  void SetShape(PrimitiveShape shape);
  Vec3 Size() const { return _size; }
  /// Negative or non-finite sizes read as 0.
  void SetSize(Vec3 size);
  Vec3 Center() const { return _center; }
  void SetCenter(Vec3 center) { _center = center; }
  int Segments() const { return _segments; }
  /// Clamped to 3..64.
  void SetSegments(int segments);
  int Rings() const { return _rings; }
  /// Clamped to 2..32.
  void SetRings(int rings);
  /// The material colour; channels clamped to 0..1.
  ::Color GetColor() const { return _color; }
  void SetColor(::Color color);

  /// The shape in its own space, white (the colour tints it when drawn), _center applied.
  Mesh BuildMesh() const;
  /// Object space to world: the transform with _center left to the mesh.
  Mat4 LocalToWorld() const;
  /// Changes whenever the shape's geometry does (the renderer rebuilds its copy then).
  std::uint64_t GeometryKey() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  PrimitiveShape _shape = PrimitiveShape::Box;
  Vec3 _size{1.0f};    // units, see the header comment per shape
  Vec3 _center{0.0f};  // units, object space
  int _segments = 12;  // around the round shapes' axis
  int _rings = 8;      // latitude bands of spheres and capsules
  ::Color _color;      // 0..1 per channel
};
