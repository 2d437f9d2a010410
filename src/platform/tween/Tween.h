#pragma once
// One running animation of a value toward a target over a duration, on the frame
// clock. Tweens are plain objects owned by the TweenSystem while they run; the
// TweenHandle that made them lets the owner kill, restart or query them. A tween
// whose target (or link) is destroyed ends silently: no completion callback.
#include <functional>
#include <memory>

#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"

class Tween;
using TweenHandle = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  /// Writes the value at a share of the way (0 at the start, 1 at the end, eased).
  using Apply = std::function<void(float progress)>;

  /// A tween of `target` (nullptr: one that ends at once, silently). Use Tweens::
  /// to make one; it starts with Start().
  Tween(const Object* target, float duration, Apply apply);

  /// Called once when the tween reaches its end (not when killed or orphaned).
  Tween& OnComplete(std::function<void()> callback);
  Tween& SetEase(Ease ease);
  /// Runs on real time, unaffected by the time scale (fades over a paused game).
  Tween& SetUnscaledTime(bool unscaled);
  /// Also ends silently when `owner` is destroyed.
  Tween& SetLink(const Object* owner);

  /// Stops where it stands, without completing.
  void Kill();
  /// Jumps to the end value and completes (the callback runs).
  void Complete();
  /// Back to the start value and running again from time 0.
  void Restart();

  bool IsPlaying() const { return _state == State::Playing; }
  bool IsComplete() const { return _state == State::Completed; }
  float Duration() const { return _duration; }
  /// Seconds, never negative; a running tween keeps its elapsed time.
  void SetDuration(float seconds);
  float Elapsed() const { return _elapsed; }
  bool UsesUnscaledTime() const { return _unscaled; }

  /// Hands the tween to the TweenSystem (the factories do this).
  TweenHandle Start();
  /// System side: moves on by `dt` seconds; false once it has ended.
  bool Advance(float dt);

 private:
  enum class State { Playing, Completed, Killed };
  bool TargetsAlive() const;

  std::shared_ptr<LifeBlock> _target;
  std::shared_ptr<LifeBlock> _link;
  Apply _apply;
  std::function<void()> _onComplete;
  float _duration = 0.0f;  // seconds
  float _elapsed = 0.0f;   // seconds
  Ease _ease = Ease::OutQuad;
  bool _unscaled = false;
  bool _queued = false;  // in the system's list
  State _state = State::Playing;
  friend class TweenSystem;
};
