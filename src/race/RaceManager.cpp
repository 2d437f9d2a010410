#include "race/RaceManager.h"

#include "platform/scene/Find.h"
#include "progress/PlayerStats.h"
#include "progress/RaceStats.h"
#include "race/AbstractSpawner.h"

void RaceManager::Awake() {
  if (RaceStats::IsRaceFinished()) PlayerStats::InitCarHealthRelatedStats();
}

// Spawning waits for Start: by then every object of the scene has been created, whatever
// the order of the scene's roots.
void RaceManager::Start() {
  if (AbstractSpawner* spawner = FindObjectOfType<AbstractSpawner>()) spawner->Initialize();
}
