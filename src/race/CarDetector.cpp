#include "race/CarDetector.h"

#include "ai/CarAI.h"
#include "platform/scene/GameObject.h"
#include "race/PlaceTracker.h"

void CarDetector::Describe(TypeInfo<CarDetector>& t) {
  t.Field("_placeTracker", &CarDetector::_placeTracker);
}

void CarDetector::OnTriggerEnter(Collider* other) { UpdatePlaceFor(other); }

void CarDetector::OnTriggerExit(Collider* other) { UpdatePlaceFor(other); }

// Only computer cars count: the player's own passes are re-sorted at fixed moments.
void CarDetector::UpdatePlaceFor(Collider* other) {
  if (!other || !_placeTracker) return;
  if (!other->gameObject()->GetComponentInParent<CarAI>()) return;
  _placeTracker->UpdatePlace();
}
