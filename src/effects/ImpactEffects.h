#pragma once
// What a hit on the player's car shows beyond its thud: sparks burst where the cars met,
// the chase camera shakes for a moment (never with the reduced-motion setting), and tire smoke
// trails the car while it spins away from the hit.
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

class CarPlayer;

class ImpactEffects : public Behaviour {
 public:
  bool IsShaking() const { return _shakeLeft > 0.0f; }

  void OnDisable() override;
  void LateUpdate() override;

  static void Describe(TypeInfo<ImpactEffects>& t);

 private:
  void OnHitStateChanged(bool hit);
  void BurstSparks();
  void Shake();

  Ref<CarPlayer> _player;
  Ref<ParticleSystem> _sparks;    // a single burst, in world space
  Ref<ParticleSystem> _smoke;     // runs while the car is hit
  Ref<Transform> _camera;         // the lens that shakes about its rest position
  float _shakeSeconds = 0.3f;     // seconds
  float _shakeAmplitude = 0.3f;   // units at the start, easing to 0
  float _shakeFrequency = 20.0f;  // swings per second

  float _shakeLeft = 0.0f;  // seconds
  Vec3 _cameraRest{0.0f};   // the lens's local position at rest
  Subscription _hitSub;
};
