/*
 * Drives an Animator from a character's movement: each Tick writes the length of the velocity to
 * one float parameter, and repair clips are looked up in a map filled once at construction.
 * Starting a repair clip drops the holding layer first, so a caller that wants the tool held up
 * again has to set the weight again afterwards.
 */
#include "pitstop/StickmanAnimationController.h"

#include "core/StringContainer.h"
#include "platform/animation/Animator.h"

StickmanAnimationController::StickmanAnimationController(CharacterController* characterController,
                                                         Animator* animator)
    : AnimatorController(animator),
      _characterController(characterController),
      _animatorSpeedParameter(StringContainer::StickmanAnimatorSpeed),
      _animNamesByItemType{
          {ToolType::Tire, StringContainer::StickmanRepairTireAnimation},
          {ToolType::FireExtinguisher, StringContainer::StickmanFightFireAnimation},
          {ToolType::GasHose, StringContainer::StickmanFuelGasAnimation}} {
  if (_animator) _animator->SetFloat(_animatorSpeedParameter, 0.0f);
}

void StickmanAnimationController::Tick() {
  if (_animator && _characterController)
    _animator->SetFloat(_animatorSpeedParameter, Length(_characterController->Velocity()));
}

void StickmanAnimationController::SetHoldWeight(float value) {
  if (_animator) _animator->SetLayerWeight(HoldLayer, value);
}

void StickmanAnimationController::PlayRepairAnimation(ToolType toolType) {
  const auto it = _animNamesByItemType.find(toolType);
  const std::string name =
      it != _animNamesByItemType.end() ? it->second : StringContainer::StickmanMoveAnimation;
  // At weight 0 layer 1 takes no part in the pose, so its keys cannot cover those of the clip
  // started next.
  SetHoldWeight(0.0f);
  PlayAnimation(name);
}
