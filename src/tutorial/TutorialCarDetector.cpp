/*
 * Asks the place tracker to update whenever a tutorial car's collider enters or leaves the
 * trigger; both callbacks share one filter.
 */
#include "tutorial/TutorialCarDetector.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "race/PlaceTracker.h"
#include "tutorial/TutorialCarAI.h"

void TutorialCarDetector::Describe(TypeInfo<TutorialCarDetector>& t) {
  t.Field("_placeTracker", &TutorialCarDetector::_placeTracker);
}

template struct RegisteredType<TutorialCarDetector>;

void TutorialCarDetector::OnTriggerEnter(Collider* other) { UpdatePlaceFor(other); }

void TutorialCarDetector::OnTriggerExit(Collider* other) { UpdatePlaceFor(other); }

void TutorialCarDetector::UpdatePlaceFor(Collider* other) {
  if (!other || !_placeTracker) return;
  // The search goes up through the parents, so a collider on a child object of the car counts too.
  if (!other->gameObject()->GetComponentInParent<TutorialCarAI>()) return;
  _placeTracker->UpdatePlace();
}
