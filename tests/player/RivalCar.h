#pragma once
// Test stand-ins for another race car: a car root that records the hits it takes, and a
// mover that slides a body sideways each physics step until it reaches a stop.
#include <vector>

#include "core/Entity.h"
#include "core/ICar.h"
#include "core/IHitCar.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

// An entity, as the race's placement collects cars by that.
class RivalCar : public Entity, public ICar, public IHitCar {
 public:
  bool IsOnPitstop() const override { return false; }
  bool IsHit() const override { return isHit; }
  void StartRace() override {}
  void InitCar() override {}
  void SetCarPosition(Vec3) override {}
  float GetPointOnPath() const override { return _point; }
  void GetHit(Vec3 hitVector) override {
    hits.push_back(hitVector);
    Transform* body = transform()->ChildCount() ? transform()->GetChild(0) : transform();
    bodyXAtHit.push_back(body->LocalPosition().x);
    isHit = true;
  }
  void GetUnhit() override { isHit = false; }

  static void Describe(TypeInfo<RivalCar>& t) { t.Field("_point", &RivalCar::_point); }

  float _point = 0;  // path distance
  bool isHit = false;
  std::vector<Vec3> hits;
  std::vector<float> bodyXAtHit;  // its body's sideways offset at each hit
};

class RivalMover : public Behaviour {
 public:
  void FixedUpdate() override {
    Vec3 p = transform()->LocalPosition();
    const float step = _velocity * Time::FixedDeltaTime();
    if ((step < 0 && p.x + step < _stopX) || (step > 0 && p.x + step > _stopX)) return;
    p.x += step;
    transform()->SetLocalPosition(p);
  }
  static void Describe(TypeInfo<RivalMover>& t) {
    t.Field("_velocity", &RivalMover::_velocity);
    t.Field("_stopX", &RivalMover::_stopX);
  }
  float _velocity = 0;  // units per second along local X
  float _stopX = 0;     // local X it does not pass
};

inline void RegisterRivalTypes() {
  Registry::Global().Component<RivalCar>("RivalCar");
  Registry::Global().Component<RivalMover>("RivalMover");
}
