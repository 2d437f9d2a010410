#pragma once
// A trigger volume across the road: a computer car entering or leaving it has the race
// order refreshed.
#include "platform/content/TypeInfoFwd.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class PlaceTracker;

class CarDetector : public Behaviour {
 public:
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  static void Describe(TypeInfo<CarDetector>& t);

 private:
  void UpdatePlaceFor(Collider* other);

  Ref<PlaceTracker> _placeTracker;
};
