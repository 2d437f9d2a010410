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

  /// Whether anything can see particles (false in a run with no window): unseen ones
  /// only age, so that systems end, and switch off or go, when they would have.
  static bool Seen() { return Service()._seen; }
  static void SetSeen(bool seen) { Service()._seen = seen; }

 private:
  std::vector<ParticleSystem*> _systems;
  bool _seen = true;
};
