/*
 * Turns a LevelState into its event text; a value outside the enum gives "unknown".
 */
#include "analytics/LevelState.h"

const char* LevelStateName(LevelState state) {
  switch (state) {
    case LevelState::start:
      return "start";
    case LevelState::completeRound:
      return "completeRound";
    case LevelState::fail:
      return "fail";
  }
  return "unknown";
}
