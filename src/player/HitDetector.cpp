/*
 * Turns a collision of this object into a hit on the other car, passed on through the player's
 * car.
 */
#include "player/HitDetector.h"

#include "core/ICar.h"
#include "core/IHitCar.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/physics/Collision.h"
#include "platform/scene/GameObject.h"
#include "player/CarPlayer.h"

void HitDetector::Describe(TypeInfo<HitDetector>& t) { t.Field("_player", &HitDetector::_player); }

void HitDetector::OnCollisionEnter(const Collision& collision) {
  if (!_player || !collision.gameObject) return;
  // Only other cars are hit: never the player's own (nor another player car).
  IHitCar* car = collision.gameObject->GetComponentInParent<IHitCar>();
  // The lookup may find no car; the cast of a null pointer is then null too, and the contact is
  // ignored.
  const auto* asCar = dynamic_cast<const ICar*>(car);
  if (car && asCar && !asCar->IsPlayer()) _player->HitCar(car);
}

template struct RegisteredType<HitDetector>;
