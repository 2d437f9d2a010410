#pragma once
// The collision sensor of a car.
#include "platform/math/Math.h"

class IHitCar;

class IHitDetector {
 public:
  virtual ~IHitDetector() = default;
  virtual bool IsActive() const = 0;
  virtual void Activate(bool isActive) = 0;
  virtual void HitCar(IHitCar* carToHit, Vec3 hitVector) = 0;
};
