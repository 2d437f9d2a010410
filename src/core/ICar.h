#pragma once
// What the race needs of any car.
#include "platform/math/Math.h"

class ICar {
 public:
  virtual ~ICar() = default;
  virtual bool IsOnPitstop() const = 0;  ///< Handed over to its pit stop.
  virtual bool IsHit() const = 0;        ///< In its hit reaction.
  virtual void StartRace() = 0;          ///< Once, when the lights go green.
  virtual void InitCar() = 0;            ///< Right after the spawner placed the car.
  virtual void SetCarPosition(Vec3 pos) = 0;
  /// Distance travelled along the track path.
  virtual float GetPointOnPath() const = 0;
  /// The player's own car (the race tells it apart from the computer cars by this).
  virtual bool IsPlayer() const { return false; }
};
