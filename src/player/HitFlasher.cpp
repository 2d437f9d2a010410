#include "player/HitFlasher.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/time/Time.h"

namespace {
constexpr int kBlinks = 5;
}

void HitFlasher::Describe(TypeInfo<HitFlasher>& t) {
  t.Field("_flashRate", &HitFlasher::_flashRate);
  t.Field("_hiddenShare", &HitFlasher::_hiddenShare, FieldRange::Between(0.0, 0.5));
  t.Field("_driver", &HitFlasher::_driver);
  t.Field("_hurtPanel", &HitFlasher::_hurtPanel);
}

template struct RegisteredType<HitFlasher>;

void HitFlasher::Init(GameObject* car) {
  _car = car;
  _waitTime = _flashRate;
  _collider = GetComponent<BoxCollider>();
}

void HitFlasher::StartFlash() {
  // A new hit starts over; the collider stays off until the new flash ends.
  if (_flashRoutine) StopRoutine(_flashRoutine);
  if (_hurtPanel) _hurtPanel->PlayHurtAnim();
  _flashRoutine = StartRoutine(Flash());
}

void HitFlasher::StopFlash() {
  if (_flashRoutine) StopRoutine(_flashRoutine);
  EndFlash();
}

// A flasher switched off mid-flash would leave the car invisible.
void HitFlasher::OnDisable() { EndFlash(); }

void HitFlasher::EndFlash() {
  _flashRoutine = {};
  if (_collider) _collider->SetEnabled(true);
  SetVisible(true);
}

void HitFlasher::SetVisible(bool visible) {
  if (_car) _car->SetActive(visible);
  if (_driver) _driver->SetActive(visible);
}

// While the game stands (a card, the pause) the car shows: a blink caught mid-way would
// otherwise leave the player's car missing for as long as the game stands.
void HitFlasher::Update() {
  if (IsFlashing() && (Time::TimeScale() <= 0.0f || Time::Paused())) SetVisible(true);
}

// Each blink hides the car for only a short part of it, so the car is never out of
// sight for long; the blinks keep their length, and the collider its time off.
Routine HitFlasher::Flash() {
  if (_collider) _collider->SetEnabled(false);
  const float hidden = 2.0f * _waitTime * _hiddenShare;
  for (int i = 0; i < kBlinks; ++i) {
    SetVisible(false);
    co_await Wait(hidden);
    SetVisible(true);
    co_await Wait(2.0f * _waitTime - hidden);
  }
  EndFlash();
}
