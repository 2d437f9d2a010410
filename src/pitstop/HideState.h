#pragma once
// A state that does nothing: the pit-stop tutorial parks the mechanic in it.
#include "core/IState.h"

class HideState : public IState {
 public:
  void OnEnter() override;
  void Tick() override;
  void OnExit() override;
};
