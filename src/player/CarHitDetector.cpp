/*
 * Turns a physics contact into a hit on the other car. Contacts with non-cars, reeling cars or the
 * own car are dropped, then a flat unit direction is built and handed to HitCar. CarPlayer
 * switches the sensor off during a pit stop.
 */
#include "player/CarHitDetector.h"

#include "core/ICar.h"
#include "core/IHitCar.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/physics/Collision.h"
#include "platform/scene/GameObject.h"

void CarHitDetector::Describe(TypeInfo<CarHitDetector>& t) {
  t.Field("_isActive", &CarHitDetector::_isActive);
}

template struct RegisteredType<CarHitDetector>;

void CarHitDetector::HitCar(IHitCar* carToHit, Vec3 hitVector) {
  if (carToHit) carToHit->GetHit(hitVector);
}

void CarHitDetector::OnCollisionEnter(const Collision& collision) {
  if (!_isActive || !collision.gameObject) return;
  GameObject* other = collision.gameObject;
  IHitCar* otherCar = other->GetComponentInParent<IHitCar>();
  if (!otherCar || otherCar->IsHit()) return;
  // Parts of one car touching each other are no hit.
  if (otherCar == GetComponentInParent<IHitCar>()) return;
  // Across the road from the sensors' sideways offsets, along it from the path distances.
  const ICar* ownCar = GetComponentInParent<ICar>();
  const ICar* otherAsCar = dynamic_cast<const ICar*>(otherCar);
  const float ownPoint = ownCar ? ownCar->GetPointOnPath() : 0.0f;
  // Without a path distance the other car is taken as level with this one, so the push is purely
  // sideways.
  const float otherPoint = otherAsCar ? otherAsCar->GetPointOnPath() : ownPoint;
  // Another car 3 units to the side and 4 ahead gives (3, 0, 4), normalized to (0.6, 0, 0.8).
  const Vec3 d(other->transform()->LocalPosition().x - transform()->LocalPosition().x, 0.0f,
               otherPoint - ownPoint);
  HitCar(otherCar, SafeNormalize(d));
}
