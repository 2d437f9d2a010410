/*
 * Holds the list that particle systems join and leave as they are enabled and disabled, and steps
 * each once per Animate with scaled or unpaused time.
 */
#include "platform/effects/EffectsSystem.h"

#include <algorithm>

#include "platform/effects/ParticleSystem.h"
#include "platform/time/Time.h"

EffectsSystem& EffectsSystem::Service() {
  static EffectsSystem service;
  return service;
}

void EffectsSystem::Animate() {
  // A finished system may switch its object off, which removes it from the list.
  std::vector<Ref<ParticleSystem>> systems(_systems.begin(), _systems.end());
  // Each entry is tested just before its step, since an earlier system's finish may have disabled
  // or destroyed it.
  for (auto& s : systems)
    if (s && s->IsActiveAndEnabled())
      s->Simulate(s->UsesUnscaledTime() ? Time::UnpausedDeltaTime() : Time::DeltaTime());
}

void EffectsSystem::Add(ParticleSystem* system) {
  auto& v = Service()._systems;
  // A repeated Add is ignored, so no system is stepped twice in a frame.
  if (std::find(v.begin(), v.end(), system) == v.end()) v.push_back(system);
}

void EffectsSystem::Remove(ParticleSystem* system) {
  auto& v = Service()._systems;
  v.erase(std::remove(v.begin(), v.end(), system), v.end());
}

const std::vector<ParticleSystem*>& EffectsSystem::Systems() { return Service()._systems; }
