#pragma once
// Repairing: the mechanic faces the part and works on it with the tool in hand; the
// stick still turns him, but only a clear push (past half way) walks him off, which
// drops the repair.
#include "core/IState.h"
#include "platform/scene/Object.h"

class RepairController;
class Stickman;
class StickmanAnimationController;
class StickmanController;

class RepairState : public IState {
 public:
  RepairState(Stickman* stickman, StickmanController* inputController,
              StickmanAnimationController* animatorController, RepairController* repairController);

  void OnEnter() override;
  void Tick() override;
  void OnExit() override;

 private:
  Ref<Stickman> _stickman;
  StickmanController* _inputController;
  StickmanAnimationController* _animatorController;
  Ref<RepairController> _repairController;
};
