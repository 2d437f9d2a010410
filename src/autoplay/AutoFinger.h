#pragma once
// The scripted player's one finger: presses, moves and lifts through a scripted input
// device, as a person's finger reaches the game, each a reaction time after the decision.
// Every action waits the same number of frames, so they arrive in the order decided.
#include "platform/input/ScriptedInput.h"
#include "platform/math/Math.h"

class AutoFinger {
 public:
  static constexpr int64_t kFingerId = 7002;  ///< far from the ids touch screens hand out

  /// Starts feeding; `reactionSeconds` is the delay of every action.
  void Start(float reactionSeconds);
  /// Stops feeding and lifts the finger if it is down (a person taking over).
  void Stop();
  bool Running() const { return _device.Running(); }

  void Press(Vec2 at);
  /// Moves the finger while it is down; nothing when it is up.
  void Move(Vec2 to);
  void Release();
  /// A short tap: down and up a few frames later. Nothing while the finger is down.
  void Tap(Vec2 at);

  bool IsDown() const { return _down; }
  /// Seconds from a decision to the game hearing it.
  float Reaction() const { return _reaction; }
  /// Where the finger was last sent (screen pixels from the bottom-left).
  Vec2 Position() const { return _position; }
  /// Whether every decided action has reached the game.
  bool Idle() const { return _device.Finished(); }

 private:
  int Due() const;

  ScriptedInput _device;
  float _reaction = 0.2f;  // seconds
  bool _down = false;
  Vec2 _position{0.0f};
};
