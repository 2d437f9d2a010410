#pragma once
// The pit-exit control as the race's scene flow tells it that the pit stop comes and goes.

class IPitstopExitControl {
 public:
  virtual ~IPitstopExitControl() = default;
  /// The pit-stop scene has begun to load on top of the race.
  virtual void OnPitstopEnter() = 0;
  /// The pit-stop scene has begun to unload.
  virtual void OnPitstopExit() = 0;
};
