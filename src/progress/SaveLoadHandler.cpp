#include "progress/SaveLoadHandler.h"

#include <optional>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "progress/PlayerStats.h"
#include "progress/SaveData.h"
#include "progress/SaveSystem.h"

void SaveLoadHandler::Describe(TypeInfo<SaveLoadHandler>& t) {
  t.Method("SaveGameData", &SaveLoadHandler::SaveGameData);
}

template struct RegisteredType<SaveLoadHandler>;

void SaveLoadHandler::Awake() { LoadGameData(); }
void SaveLoadHandler::LateUpdate() { SaveSystem::SaveSoon(FromPlayerStats()); }
void SaveLoadHandler::OnDestroy() { SaveGameData(); }
void SaveLoadHandler::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) {
    LoadGameData();
  } else {
    SaveGameData();
  }
}
void SaveLoadHandler::OnApplicationPause(bool paused) {
  if (paused) {
    SaveGameData();
  } else {
    LoadGameData();
  }
}
void SaveLoadHandler::OnApplicationQuit() { SaveGameData(); }

void SaveLoadHandler::SaveGameData() { SaveSystem::SaveData(FromPlayerStats()); }

// Memory that holds progress the file lacks (a save failed, or the file went bad mid-run)
// is never replaced by the file: the load tries the save again instead, and reads the file
// back only once it holds that progress. A file unreadable at the start of a run has been
// set aside by the save system: the game goes on from a new save's values, as on a first run.
void SaveLoadHandler::LoadGameData() {
  if (SaveSystem::HasUnsavedProgress()) {
    SaveGameData();
    if (SaveSystem::HasUnsavedProgress()) return;
  }
  if (const std::optional<SaveData> data = SaveSystem::TryLoadData()) {
    ApplyToPlayerStats(*data);
  } else if (!SaveSystem::HasUnsavedProgress()) {
    ApplyToPlayerStats(SaveData());
  } else {
    return;
  }
  // What was loaded, as the game now holds it, is no progress to save.
  SaveSystem::NoteApplied(FromPlayerStats());
}

SaveData SaveLoadHandler::FromPlayerStats() {
  // The file keeps no pit-stop tutorial steps and no first-session flag of their own:
  // a finished tutorial race stands for all of them.
  const bool tutorialDone = PlayerStats::HasFinishedTutorialRace();
  return SaveData(PlayerStats::CarDurabilityLevel(), PlayerStats::TireDurabilityLevel(),
                  PlayerStats::GasTankCapacityLevel(), PlayerStats::PitstopSpeedLevel(),
                  PlayerStats::CarSkinIndex(), PlayerStats::MoneyCount(), tutorialDone,
                  tutorialDone, tutorialDone, !tutorialDone, PlayerStats::FinishedRaceCount(),
                  PlayerStats::HasBoughtUpgrades(), PlayerStats::LastRaceTrackSceneIndex());
}

void SaveLoadHandler::ApplyToPlayerStats(const SaveData& data) {
  PlayerStats::SetCarDurabilityLevel(data.CarDurabilityLevel());
  PlayerStats::SetTireDurabilityLevel(data.TireDurabilityLevel());
  PlayerStats::SetGasTankCapacityLevel(data.GasTankCapacityLevel());
  PlayerStats::SetPitstopSpeedLevel(data.PitstopSpeedLevel());
  PlayerStats::SetCarSkinIndex(data.CarSkinIndex());
  PlayerStats::SetMoneyCount(data.MoneyCount());
  PlayerStats::SetHasFixedTires(data.HasFixedTires());
  PlayerStats::SetHasFoughtFire(data.HasFoughtFire());
  PlayerStats::SetHasRefueledGas(data.HasRefueledGas());
  PlayerStats::SetIsFirstPlaySession(data.IsFirstPlaySession());
  PlayerStats::SetFinishedRaceCount(data.FinishedRaceCount());
  PlayerStats::SetHasBoughtUpgrades(data.HasBoughtUpgrades());
  PlayerStats::SetLastRaceTrackSceneIndex(data.LastRaceTrackSceneIndex());
  PlayerStats::SetHasFinishedTutorialRace(!data.IsFirstPlaySession());
}
