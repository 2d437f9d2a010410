#pragma once
// Repairing: the mechanic faces the part and works on it with the tool in hand; the
// stick still turns him, and walking off drops the repair.
#include "core/IInputController.h"
#include "core/IState.h"
#include "platform/scene/Object.h"

class RepairController;
class Stickman;
class StickmanAnimationController;

class RepairState : public IState {
 public:
  RepairState(Stickman* stickman, IInputController* inputController,
              StickmanAnimationController* animatorController, RepairController* repairController);

  void OnEnter() override;
  void Tick() override;
  void OnExit() override;

 private:
  Ref<Stickman> _stickman;
  IInputController* _inputController;
  StickmanAnimationController* _animatorController;
  Ref<RepairController> _repairController;
};
