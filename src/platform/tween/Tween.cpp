#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/TweenSystem.h"

namespace {
// Durations are authored in round seconds and stepped in frames of float seconds: a
// hair's tolerance keeps a 3 s tween from ending one frame late.
constexpr float kEndTolerance = 1e-5f;

std::shared_ptr<LifeBlock> DeadLife() {
  auto life = std::make_shared<LifeBlock>();
  life->alive = false;
  return life;
}
}  // namespace

Tween::Tween(const Object* target, float duration, Apply apply)
    : _target(target ? target->Life() : DeadLife()), _apply(std::move(apply)) {
  SetDuration(duration);
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  _onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  _ease = ease;
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  _unscaled = unscaled;
  return *this;
}

Tween& Tween::SetLink(const Object* owner) {
  _link = owner ? owner->Life() : DeadLife();
  return *this;
}

void Tween::SetDuration(float seconds) {
  _duration = (std::isnan(seconds) || seconds < 0.0f) ? 0.0f : seconds;
}

bool Tween::TargetsAlive() const { return _target->alive && (!_link || _link->alive); }

void Tween::Kill() {
  if (_state == State::Playing) _state = State::Killed;
}

void Tween::Complete() {
  if (_state != State::Playing) return;
  if (!TargetsAlive()) {
    _state = State::Killed;
    return;
  }
  _elapsed = _duration;
  _state = State::Completed;
  if (_apply) _apply(1.0f);
  if (_onComplete) {
    auto keep = shared_from_this();  // the callback may drop the last handle
    auto callback = _onComplete;
    callback();
  }
}

void Tween::Restart() {
  if (!TargetsAlive()) {
    _state = State::Killed;
    return;
  }
  _elapsed = 0.0f;
  _state = State::Playing;
  if (_apply) _apply(EaseValue(_ease, 0.0f));
  Start();
}

TweenHandle Tween::Start() {
  auto self = shared_from_this();
  if (!_queued) TweenSystem::Get().Add(self);
  return self;
}

bool Tween::Advance(float dt) {
  if (_state != State::Playing) return false;
  if (!TargetsAlive()) {
    _state = State::Killed;  // the target went: end without a word
    return false;
  }
  _elapsed += std::max(dt, 0.0f);
  if (_elapsed + kEndTolerance < _duration) {
    if (_apply) _apply(EaseValue(_ease, _elapsed / _duration));
    return true;
  }
  Complete();
  return _state == State::Playing;  // a callback may have restarted it
}
