#pragma once
// A lesson's end: its kind of repair is marked learned in the player's progress and the
// lesson reports that it is finished.
#include <functional>
#include <map>
#include <optional>

#include "core/IState.h"
#include "pitstop/ToolType.h"

class Tutorial;

class FinishTutorialState : public IState {
 public:
  /// `toolType` is empty when the lesson has no shelf to tell its kind.
  FinishTutorialState(Tutorial* tutorial, std::optional<ToolType> toolType);

  void OnEnter() override;
  void Tick() override {}
  void OnExit() override {}

 private:
  Tutorial* _tutorial;  // owns this state
  std::optional<ToolType> _toolType;
  std::map<ToolType, std::function<void()>> _tutorialFinishByToolType;
};
