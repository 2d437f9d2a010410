/*
 * Looks up the lesson's tool type in a table of progress setters, runs the match, then tells the
 * tutorial that it is finished.
 */
#include "tutorial/FinishTutorialState.h"

#include "progress/PlayerStats.h"
#include "tutorial/Tutorial.h"

FinishTutorialState::FinishTutorialState(Tutorial* tutorial, std::optional<ToolType> toolType)
    : _tutorial(tutorial),
      _toolType(toolType),
      _tutorialFinishByToolType{
          {ToolType::Tire, [] { PlayerStats::SetHasFixedTires(true); }},
          {ToolType::FireExtinguisher, [] { PlayerStats::SetHasFoughtFire(true); }},
          {ToolType::GasHose, [] { PlayerStats::SetHasRefueledGas(true); }}} {}

void FinishTutorialState::OnEnter() {
  // An empty tool type, or one without a table entry, records nothing, yet the lesson still
  // finishes.
  if (_toolType) {
    const auto it = _tutorialFinishByToolType.find(*_toolType);
    if (it != _tutorialFinishByToolType.end()) it->second();
  }
  _tutorial->FinishTutorial();
}
