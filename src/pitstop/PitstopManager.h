#pragma once
// The pit-stop scene's judge: once every repairable part of the car is fixed it announces
// the stop as succeeded (only while the stopwatch has not run out) and then as all fixed.
// Its events live in core so the money ledger can hear them; these are the same events
// under their names here.
#include <vector>

#include "core/PitstopEvents.h"
#include "pitstop/CarPartToFix.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class PitstopManager : public Behaviour {
 public:
  /// Every broken part was repaired before the pit-stop timer ran out.
  inline static Event<>& PitstopSucceeded = PitstopEvents::PitstopSucceeded;
  /// Every broken part of the pit-stop car is repaired.
  inline static Event<>& AllPartsFixed = PitstopEvents::AllPartsFixed;

  /// Raises the events when every listed part is fixed; an empty list decides nothing.
  void CheckParts();
  /// The stopwatch ran out: the stop goes on, but is no longer paid.
  void OnTimesUp() { _pitstopSuccess = false; }

  bool IsOnTime() const { return _pitstopSuccess; }

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<PitstopManager>& t);

 private:
  std::vector<Ref<CarPartToFix>> _carParts;  // every repairable part of the pit-stop car
  bool _pitstopSuccess = true;               // still on time
  Subscription _timesUp;
};
