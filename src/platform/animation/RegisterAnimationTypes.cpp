#include "platform/animation/RegisterAnimationTypes.h"

#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/content/Registry.h"

class Animator;

void RegisterAnimationTypes(Registry& registry) {
  registry.Component<Animator>("Animator");
  TypeDesc& asset = registry.AssetType<AnimatorControllerAsset>("AnimatorControllerAsset");
  // Names across fields (transition targets, condition parameters) are checked once the
  // whole file is read.
  for (FieldDesc& f : asset.fields) {
    if (f.name != "_layers") continue;
    auto load = f.load;
    f.load = [load](void* obj, const nlohmann::json& j, LoadContext& ctx) {
      load(obj, j, ctx);
      ctx.Defer([obj](LoadContext& c) { static_cast<AnimatorControllerAsset*>(obj)->Resolve(c); });
    };
  }
}
