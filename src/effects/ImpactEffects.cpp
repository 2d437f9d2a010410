/*
 * Answers the player car's hit-state changes with smoke, sparks and a camera shake. LateUpdate
 * subscribes once a car is available; the handler then plays or stops the smoke and, on a hit,
 * bursts the sparks and starts the shake timer. Later LateUpdate calls run the timer down and
 * write the camera's local position as a stored rest position plus an offset. The rest position is
 * put back when the timer ends or the component is disabled mid-shake.
 */
#include "effects/ImpactEffects.h"

#include <cmath>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "player/CarPlayer.h"
#include "progress/GameSettings.h"

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kBodyHalfWidth = 1.0f;  // units: the sparks fly from the body's side
}  // namespace

void ImpactEffects::Describe(TypeInfo<ImpactEffects>& t) {
  t.Field("_player", &ImpactEffects::_player);
  t.Field("_sparks", &ImpactEffects::_sparks);
  t.Field("_smoke", &ImpactEffects::_smoke);
  t.Field("_camera", &ImpactEffects::_camera);
  t.Field("_shakeSeconds", &ImpactEffects::_shakeSeconds);
  t.Field("_shakeAmplitude", &ImpactEffects::_shakeAmplitude);
  t.Field("_shakeFrequency", &ImpactEffects::_shakeFrequency);
}

template struct RegisteredType<ImpactEffects>;

void ImpactEffects::OnDisable() {
  _hitSub.Reset();
  if (_shakeLeft > 0.0f && _camera) _camera->SetLocalPosition(_cameraRest);
  _shakeLeft = 0.0f;
}

// Looked up late: the car may be switched on after this object started.
void ImpactEffects::LateUpdate() {
  // OnDisable drops the subscription, so this also renews it after the component is enabled again.
  if (!_hitSub.Active() && _player)
    _hitSub = _player->HitStateChanged.Subscribe([this](bool hit) { OnHitStateChanged(hit); });
  if (_shakeLeft <= 0.0f || !_camera) return;
  _shakeLeft -= Time::DeltaTime();
  // Reduced motion is checked every frame, so turning it on ends a running shake at once.
  if (_shakeLeft <= 0.0f || GameSettings::ReducedMotion()) {
    _shakeLeft = 0.0f;
    _camera->SetLocalPosition(_cameraRest);
    return;
  }
  // A swing across and a smaller one up and down, dying away.
  const float t = _shakeSeconds - _shakeLeft;
  const float fade = _shakeLeft / _shakeSeconds;
  // Squaring the remaining share makes the swing die quickly: halfway through, fade is 0.5 and the
  // amplitude is down to a quarter.
  const float a = _shakeAmplitude * fade * fade;
  const Vec3 offset(a * std::sin(kTwoPi * _shakeFrequency * t),
                    0.5f * a * std::sin(kTwoPi * _shakeFrequency * 1.3f * t + 1.0f), 0.0f);
  _camera->SetLocalPosition(_cameraRest + offset);
}

void ImpactEffects::OnHitStateChanged(bool hit) {
  if (ParticleSystem* smoke = _smoke.Get()) {
    if (hit) {
      smoke->Play();
    } else {
      smoke->Stop();
    }
  }
  if (!hit) return;
  BurstSparks();
  Shake();
}

// From the side the other car came from: the hit pushes the car along its vector.
void ImpactEffects::BurstSparks() {
  ParticleSystem* sparks = _sparks.Get();
  const CarPlayer* player = _player.Get();
  const Transform* body = player ? player->Body() : nullptr;
  if (!sparks || !body) return;
  const Vec3 push = player->HitVector();
  const float length = glm::length(push);
  // A hit vector of almost no length has no usable direction and must not be divided by; the
  // sparks then start ahead of the car.
  const Vec3 from = length > 1e-4f ? -push / length : body->Forward();
  sparks->transform()->SetPosition(body->Position() + from * kBodyHalfWidth + Vec3(0, 0.4f, 0));
  sparks->Stop(false);
  sparks->Play();
}

void ImpactEffects::Shake() {
  if (GameSettings::ReducedMotion() || !_camera) return;
  // Only a camera at rest is recorded. A second hit mid-shake restarts the timer but keeps the old
  // rest position; reading it again would build the current offset in for good.
  if (_shakeLeft <= 0.0f) _cameraRest = _camera->LocalPosition();
  _shakeLeft = _shakeSeconds;
}
