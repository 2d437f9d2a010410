/*
 * Hands the engine's systems to the runtime in the order they take in a frame. A static flag lets
 * only the first call through; later ones return at once, whatever their options, so no system is
 * added twice.
 */
#include "platform/Services.h"

#include "platform/animation/AnimatorSystem.h"
#include "platform/effects/EffectsSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/tween/TweenSystem.h"

void InstallPlatformServices(const ServiceOptions& options) {
  static bool installed = false;
  if (installed) return;
  installed = true;
  (void)options;
  // Each service adds its system here, in frame order: input first.
  Runtime::AddSystem(&Input::Service());
  Runtime::AddSystem(&PhysicsWorld::Get());
  Runtime::AddSystem(&TweenSystem::Get());
  Runtime::AddSystem(&AnimatorSystem::Service());
  Runtime::AddSystem(&EffectsSystem::Service());
  Runtime::AddSystem(&RenderSystem::Service());
}
