#pragma once
// The effects service: steps every playing particle system once a frame, after routines.
#include <vector>

#include "platform/scene/Runtime.h"

class ParticleSystem;

class EffectsSystem : public RuntimeSystem {
 public:
  static EffectsSystem& Service();
  void Animate() override;

  static void Add(ParticleSystem* system);
  static void Remove(ParticleSystem* system);
  /// The enabled particle systems, for drawing.
  static const std::vector<ParticleSystem*>& Systems();

 private:
  std::vector<ParticleSystem*> _systems;
};
