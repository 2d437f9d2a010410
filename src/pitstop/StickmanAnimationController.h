#pragma once
// The mechanic's animator driver: the body's speed into "Speed", the holding layer's
// weight, and the repair clip of each kind of tool.
#include <map>
#include <string>

#include "core/AnimatorController.h"
#include "pitstop/ToolType.h"
#include "platform/physics/CharacterController.h"

class StickmanAnimationController : public AnimatorController {
 public:
  static constexpr int HoldLayer = 1;  ///< the animator layer that holds the tool up

  StickmanAnimationController(CharacterController* characterController, Animator* animator);

  void Tick() override;
  /// Weight of the holding layer, 0..1.
  void SetHoldWeight(float value);
  /// The repair clip of that kind of tool ("Running" for a kind without one).
  void PlayRepairAnimation(ToolType toolType);

 private:
  Ref<CharacterController> _characterController;
  std::string _animatorSpeedParameter;
  std::map<ToolType, std::string> _animNamesByItemType;
};
