#pragma once
// The shipped pit-stop scene as a returning player reaches it: every durability level 1,
// the tutorial race behind them (no lesson card pauses the stop) and the progress saved,
// as the scene reads it.
#include "platform/scene/SceneManager.h"
#include "progress/PlayerStats.h"
#include "progress/SaveLoadHandler.h"
#include "progress/SaveSystem.h"

/// Loads the scene with the car's tires, fire health and fuel at those shares of their
/// most; false when it does not load. The pit-stop speed level is the caller's.
inline bool LoadShippedPitstopWith(float tires, float fire, float fuel) {
  PlayerStats::SetTireDurabilityLevel(1);
  PlayerStats::SetCarDurabilityLevel(1);
  PlayerStats::SetGasTankCapacityLevel(1);
  PlayerStats::InitCarHealthRelatedStats();
  PlayerStats::SetTireIntegrity(tires * PlayerStats::MaxTireIntegrity());
  PlayerStats::SetFireHealth(fire * PlayerStats::MaxFireHealth());
  PlayerStats::SetGasAmount(fuel * PlayerStats::MaxGasTankCapacity());
  PlayerStats::SetHasFinishedTutorialRace(true);
  SaveSystem::SaveData(SaveLoadHandler::FromPlayerStats());
  return SceneManager::LoadSceneFile("scenes/pitstop.json") != nullptr;
}
