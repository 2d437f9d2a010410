#pragma once
// A car that can be hit by another.
#include "platform/math/Math.h"

class IHitCar {
 public:
  virtual ~IHitCar() = default;
  /// The car has been hit; `hitVector` is the push to apply.
  virtual void GetHit(Vec3 hitVector) = 0;
  /// The hit reaction is over.
  virtual void GetUnhit() = 0;
  virtual bool IsHit() const = 0;
};
