/*
 * On entry the state reads the part and tool from the mechanic once, aims and animates the tool,
 * turns the model to the part, and hands both to the RepairController. On exit it gives movement
 * back and drops the repair.
 */
#include "pitstop/RepairState.h"

#include "pitstop/CarPartToFix.h"
#include "pitstop/IAimTool.h"
#include "pitstop/ITool.h"
#include "pitstop/RepairController.h"
#include "pitstop/Stickman.h"
#include "pitstop/StickmanAnimationController.h"
#include "pitstop/StickmanController.h"

RepairState::RepairState(Stickman* stickman, StickmanController* inputController,
                         StickmanAnimationController* animatorController,
                         RepairController* repairController)
    : _stickman(stickman),
      _inputController(inputController),
      _animatorController(animatorController),
      _repairController(repairController) {}

void RepairState::OnEnter() {
  if (!_stickman) return;
  CarPartToFix* part = _stickman->CurrentPartToFix();
  ITool* tool = _stickman->CurrentTool();
  // The cast yields null for empty hands as well as for tools that do not aim.
  if (auto* aim = dynamic_cast<IAimTool*>(tool)) aim->AimAtCarPart(part);
  if (tool && _animatorController) _animatorController->PlayRepairAnimation(tool->ItemType());
  if (part && _inputController) _inputController->RotateModel(part->transform()->Position());
  if (_inputController) _inputController->SetWorking(true);
  if (_repairController) _repairController->StartRepair(tool, part);
}

void RepairState::Tick() {
  // Movement is still handled while repairing, because walking off is what lifts his speed past
  // Stickman::StopRepairSpeed and ends this state.
  if (_inputController) _inputController->HandleMovement();
}

void RepairState::OnExit() {
  if (_inputController) _inputController->SetWorking(false);
  if (_repairController) _repairController->DropRepair();
}
