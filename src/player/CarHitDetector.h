#pragma once
// The collision sensor of every race car: touching another car hits that car, pushing it
// along the direction from this car toward it. A car already reeling is not hit again.
#include "core/IHitDetector.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"

class CarHitDetector : public Behaviour, public IHitDetector {
 public:
  bool IsActive() const override { return _isActive; }
  void Activate(bool isActive) override { _isActive = isActive; }
  void HitCar(IHitCar* carToHit, Vec3 hitVector) override;

  void OnCollisionEnter(const Collision& collision) override;

  static void Describe(TypeInfo<CarHitDetector>& t);

 private:
  bool _isActive = true;
};
