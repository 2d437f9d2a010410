/*
 * Hands one registry to the registration function of each engine area in turn, from animation to
 * interface. It registers no type directly, so a new area needs its own call here to be included.
 */
#include "platform/RegisterPlatformTypes.h"

#include "platform/animation/RegisterAnimationTypes.h"
#include "platform/content/Registry.h"
#include "platform/effects/RegisterEffectsTypes.h"
#include "platform/input/RegisterInputTypes.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/spline/RegisterSplineTypes.h"
#include "platform/tween/RegisterTweenTypes.h"
#include "platform/ui/RegisterUiTypes.h"

void RegisterPlatformTypes(Registry& registry) {
  (void)registry;
  RegisterAnimationTypes(registry);
  RegisterEffectsTypes(registry);
  RegisterInputTypes(registry);
  RegisterPhysicsTypes(registry);
  RegisterRenderTypes(registry);
  RegisterSplineTypes(registry);
  RegisterTweenTypes(registry);
  RegisterUiTypes(registry);
}
