/*
 * Has the place tracker update the places whenever a computer car enters or leaves this object's
 * trigger.
 */
#include "race/CarDetector.h"

#include "core/ICar.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "race/PlaceTracker.h"

void CarDetector::Describe(TypeInfo<CarDetector>& t) {
  t.Field("_placeTracker", &CarDetector::_placeTracker);
}

template struct RegisteredType<CarDetector>;

void CarDetector::OnTriggerEnter(Collider* other) { UpdatePlaceFor(other); }

void CarDetector::OnTriggerExit(Collider* other) { UpdatePlaceFor(other); }

// Only computer cars count: the player's own passes are re-sorted at fixed moments.
void CarDetector::UpdatePlaceFor(Collider* other) {
  if (!other || !_placeTracker) return;
  // The search goes up through the parents because the collider may sit on a child of the car;
  // colliders that belong to no car are ignored.
  const ICar* car = other->gameObject()->GetComponentInParent<ICar>();
  if (!car || car->IsPlayer()) return;
  _placeTracker->UpdatePlace();
}
