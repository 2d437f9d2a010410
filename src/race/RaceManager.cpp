#include "race/RaceManager.h"

#include "platform/scene/Find.h"
#include "progress/PlayerStats.h"
#include "progress/RaceStats.h"
#include "race/AbstractSpawner.h"

namespace {
// While a scene is being created its objects are activated one root after the other, so
// a spawner further down is not active yet: look at the objects' own flags instead.
bool WillBeActive(const GameObject* go) {
  for (const Transform* t = go->transform(); t; t = t->Parent())
    if (!t->gameObject()->ActiveSelf()) return false;
  return true;
}
}  // namespace

void RaceManager::Awake() {
  if (RaceStats::IsRaceFinished()) PlayerStats::InitCarHealthRelatedStats();
  for (AbstractSpawner* spawner : FindObjectsOfType<AbstractSpawner>(true)) {
    if (!WillBeActive(spawner->gameObject())) continue;
    spawner->Initialize();
    return;
  }
}
