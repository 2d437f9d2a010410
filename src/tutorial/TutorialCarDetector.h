#pragma once
// A trigger volume across the tutorial road: a tutorial car entering or leaving it has
// the race order refreshed.
#include "platform/content/TypeInfoFwd.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class PlaceTracker;

class TutorialCarDetector : public Behaviour {
 public:
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  static void Describe(TypeInfo<TutorialCarDetector>& t);

 private:
  void UpdatePlaceFor(Collider* other);

  Ref<PlaceTracker> _placeTracker;
};
