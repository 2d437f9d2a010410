#pragma once
// The scripted player in the pit stop: walks the mechanic with the joystick to the shelf
// of the next broken part's tool, then to the part, stands still until it is fixed, and
// goes on until every part is. The way round the car goes by its corners.
#include "pitstop/CarPartToFix.h"
#include "platform/math/Math.h"
#include "platform/scene/Object.h"

class AutoFinger;
class Component;
class Stickman;

class PitstopWalker {
 public:
  /// A new pit stop: nothing planned.
  void Reset();
  /// One frame: pick the goal, walk toward it or stand still at it.
  void Walk(Stickman& mechanic, AutoFinger& finger);

 private:
  bool Goal(const Stickman& mechanic, Vec2& goal, bool& atPart, const Component*& place);
  Vec2 NextStep(Vec2 from, Vec2 goal) const;
  void Push(Vec2 direction, float strength, AutoFinger& finger);

  Vec2 _carMin{0.0f}, _carMax{0.0f};  // the car's footprint, world x and z, widened
  bool _hasCar = false;
  double _carMovedAt = 0;  // game time the car was last seen moving
  Vec2 _lastSeen{0.0f};    // where the mechanic stood last frame
  bool _seen = false;
  Ref<CarPartToFix> _target;  // the part being seen to
  int _brokenCount = -1;      // parts broken when last counted
  double _progressAt = 0;     // game time a part was last fixed
  double _waitSince = -1;     // game time the wait to stand began
  double _loggedAt = -1e9;
  float _topSpeed = 0;   // the fastest walk seen, world units a second
  long _pulseEnds = -1;  // frame at which a short step's finger lifts; -1: none
};
