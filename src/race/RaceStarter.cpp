/*
 * Holds the race camera still from Awake until StartRace, which starts the cars first, then the
 * camera, and raises RaceStarted last, so its listeners find the cars already started.
 */
#include "race/RaceStarter.h"

#include "core/Entity.h"
#include "core/ICar.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Find.h"

void RaceStarter::Describe(TypeInfo<RaceStarter>& t) {
  t.Field("_cameraFollow", &RaceStarter::_cameraFollow);
  t.Method("StartRace", &RaceStarter::StartRace);
}

template struct RegisteredType<RaceStarter>;

// The camera stands still during the start sequence.
void RaceStarter::Awake() {
  if (_cameraFollow) _cameraFollow->SetFollowing(false);
}

void RaceStarter::StartRace() {
  // Cars are reached through Entity: an entity that is no ICar fails the cast and is skipped.
  for (Entity* entity : FindObjectsOfType<Entity>())
    if (auto* car = dynamic_cast<ICar*>(entity)) car->StartRace();
  if (_cameraFollow) {
    _cameraFollow->SetFollowing(true);
    _cameraFollow->IncreaseLerpValue();
  }
  RaceStarted.Invoke();
}
