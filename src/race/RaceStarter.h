#pragma once
// Releases every car at once and lets the race camera start following.
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

#include "core/ICameraFollow.h"

class RaceStarter : public Behaviour {
 public:
  /// Raised at the end of StartRace.
  Event<> RaceStarted;

  void StartRace();

  void Awake() override;

  static void Describe(TypeInfo<RaceStarter>& t);

 private:
  Ref<ICameraFollow> _cameraFollow;  // the race camera
};
