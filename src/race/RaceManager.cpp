#include "race/RaceManager.h"

#include "platform/content/RegisteredType.h"
#include "platform/scene/Find.h"
#include "progress/PlayerStats.h"
#include "progress/RaceStats.h"
#include "race/AbstractSpawner.h"

// Both wait for Start: by then every object of the scene has been created and the save
// loaded, whatever the order of the scene's roots.
void RaceManager::Start() {
  if (RaceStats::IsRaceFinished()) PlayerStats::InitCarHealthRelatedStats();
  if (AbstractSpawner* spawner = FindObjectOfType<AbstractSpawner>()) spawner->Initialize();
}

template struct RegisteredType<RaceManager>;
