#pragma once
// The player the shipped scenes are opened for in these tests: a returning one (past the
// tutorial, money to spend) or a new one, saved as the game would have saved them.
#include "progress/PlayerStats.h"
#include "progress/SaveLoadHandler.h"
#include "progress/SaveSystem.h"

inline void SaveShippedPlayer(bool returning) {
  PlayerStats::Reset();
  PlayerStats::SetHasFinishedTutorialRace(returning);
  PlayerStats::SetIsFirstPlaySession(!returning);
  PlayerStats::SetMoneyCount(returning ? 1000 : 0);
  SaveSystem::SaveData(SaveLoadHandler::FromPlayerStats());
}
