#pragma once
// A computer car's sideways steering as the race's pit-exit state drives it.

class IPitLaneSteering {
 public:
  virtual ~IPitLaneSteering() = default;
  /// Steers toward `horizontal` (-1..1) this frame.
  virtual void HandleMovement(float horizontal) = 0;
  /// Holds the car in its lane while another car is alongside on the `direction` side.
  virtual void AvoidEnemies(float direction) = 0;
  /// The body is back near the road.
  virtual bool LeftPitstop() const = 0;
};
