#include "platform/tween/TweenSystem.h"

#include "platform/time/Time.h"

TweenSystem& TweenSystem::Get() {
  static TweenSystem system;
  return system;
}

void TweenSystem::Add(const TweenHandle& tween) {
  if (!tween || tween->_queued) return;
  tween->_queued = true;
  _tweens.push_back(tween);
}

void TweenSystem::KillAll() {
  for (auto& t : _tweens) {
    t->Kill();
    t->_queued = false;
  }
  _tweens.clear();
}

void TweenSystem::Animate() {
  const float scaled = Time::DeltaTime();
  const float real = Time::UnpausedDeltaTime();
  // Tweens started by callbacks join the list behind `count` and first move next frame.
  const size_t count = _tweens.size();
  for (size_t i = 0; i < count && i < _tweens.size(); ++i) {
    TweenHandle t = _tweens[i];  // a callback may clear the list
    t->Advance(t->_unscaled ? real : scaled);
  }
  size_t kept = 0;
  for (size_t i = 0; i < _tweens.size(); ++i) {
    if (_tweens[i]->IsPlaying()) {
      _tweens[kept++] = _tweens[i];
    } else {
      _tweens[i]->_queued = false;
    }
  }
  _tweens.resize(kept);
}
