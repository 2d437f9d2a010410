#pragma once
// The mechanic of the pit stop. He carries one tool at a time, takes one by walking into
// a shelf's volume, keeps track of the broken parts whose volumes he stands in, and
// starts repairing on his own when he stands still next to a broken part with the right
// tool; walking off (a clear push of the stick, see StickmanController::StandBelow)
// abandons the repair.
#include <memory>
#include <vector>

#include "core/AnimatorController.h"
#include "core/Entity.h"
#include "core/IDustEmitter.h"
#include "pitstop/IMechanic.h"
#include "pitstop/ToolType.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Transform.h"

class CarPartToFix;
class HideState;
class IRepairShelf;
class ITool;
class MoveState;
class RepairController;
class RepairState;
class StickmanAnimationController;
class StickmanController;

class Stickman : public Entity, public IMechanic {
 public:
  static constexpr float StartRepairSpeed = 0.2f;  ///< world units per second, below: repair
  /// Above: the repair is dropped. A working mechanic moves only at StandBelow of his
  /// walking speed or more (5.5 units a second at the least), far above it.
  static constexpr float StopRepairSpeed = 1.0f;

  Stickman();
  ~Stickman() override;

  CarPartToFix* CurrentPartToFix() const { return _currentPartToFix.Get(); }
  ITool* CurrentTool() const override { return _currentTool.Get(); }
  bool IsInRepairState() const { return _isInRepairState; }
  ToolType CurrentToolType() const { return _currentToolType; }
  /// The broken parts in reach, in order of entry.
  std::vector<CarPartToFix*> CarPartsInVicinity() const;
  StickmanController* InputController() const { return _controller.get(); }
  /// The stick's deflection now ((0, 0) when not held) and the speed he really walks at
  /// on the floor, in world units per second: a pushed stick and no walk means a wall or
  /// the car's body is in his way.
  Vec2 StickDirection() const { return _joystick ? _joystick->Direction() : Vec2(0.0f); }
  float FloorSpeed() const;

  /// The repair-finished hook: the hands are emptied and a fixed current part forgotten.
  void DisposeTool();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerStay(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  static void Describe(TypeInfo<Stickman>& t);

 private:
  void TakeTool(IRepairShelf* shelf);
  void EnterPart(CarPartToFix* part);
  void LeavePart(CarPartToFix* part);
  CarPartToFix* ClosestPart() const;
  void RemoveFromVicinity(CarPartToFix* part);
  bool InVicinity(const CarPartToFix* part) const;
  float BodySpeed() const;
  bool ShouldStartRepair() const;
  bool ShouldStopRepair() const;
  void OnStartedRepair() { _isInRepairState = true; }
  void OnStoppedRepair() { _isInRepairState = false; }

  Ref<Transform> _tireHandle;      // the hand anchor every tool hangs from
  Ref<Transform> _modelTransform;  // the visible model, turned to where he walks
  Ref<FloatingJoystick> _joystick;
  Ref<IDustEmitter> _dustPool;                 // may be empty
  ToolType _currentToolType = ToolType::Tire;  // the last kind taken, kept when hands empty
  Ref<CarPartToFix> _currentPartToFix;
  std::vector<Ref<CarPartToFix>> _carPartsInVicinity;
  Ref<ITool> _currentTool;
  bool _isNearCarPartToFix = false;
  Ref<CharacterController> _characterController;
  std::unique_ptr<StickmanAnimationController> _stickmanAnimationController;
  AnimatorController* _animatorController = nullptr;  // the same driver
  Ref<RepairController> _repairController;
  bool _isInRepairState = false;

  std::unique_ptr<StickmanController> _controller;
  std::unique_ptr<MoveState> _moveState;
  std::unique_ptr<RepairState> _repairState;
  Subscription _startedSub, _stoppedSub;
};
