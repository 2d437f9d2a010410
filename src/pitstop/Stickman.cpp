/*
 * Trigger events drive the mechanic: a shelf's volume hands him a tool, and parts' volumes fill
 * the vicinity list from which ClosestPart picks the current part. Awake wires a moving and a
 * repairing state, with ShouldStartRepair and ShouldStopRepair as the conditions between them. The
 * repair state passes tool and part to the RepairController, whose events set the in-repair flag
 * here. After a finished repair DisposeTool empties the hands and takes the fixed part off the
 * list.
 */
#include "pitstop/Stickman.h"

#include <algorithm>

#include "core/StringContainer.h"
#include "pitstop/CarPartToFix.h"
#include "pitstop/IHandleTool.h"
#include "pitstop/IRepairShelf.h"
#include "pitstop/IShelfTool.h"
#include "pitstop/ITool.h"
#include "pitstop/MoveState.h"
#include "pitstop/RepairController.h"
#include "pitstop/RepairState.h"
#include "pitstop/StickmanAnimationController.h"
#include "pitstop/StickmanController.h"
#include "platform/animation/Animator.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

// Defined here because the unique_ptr members need the complete state and controller types, which
// the header only forward-declares.
Stickman::Stickman() = default;
Stickman::~Stickman() = default;

void Stickman::Describe(TypeInfo<Stickman>& t) {
  DescribeEntity(t);
  t.Field("_tireHandle", &Stickman::_tireHandle);
  t.Field("_modelTransform", &Stickman::_modelTransform);
  t.Field("_joystick", &Stickman::_joystick);
  t.Field("_dustPool", &Stickman::_dustPool);
  t.Method("DisposeTool", &Stickman::DisposeTool);
}

template struct RegisteredType<Stickman>;

void Stickman::Awake() {
  Entity::Awake();
  if (_controller) return;  // already built on an earlier activation
  _characterController = GetComponent<CharacterController>();
  Animator* animator = GetComponentInChildren<Animator>(true);
  _controller = std::make_unique<StickmanController>(
      _characterController.Get(), _modelTransform.Get(), _joystick.Get(), _dustPool.Get());
  _inputController = _controller.get();
  _stickmanAnimationController =
      std::make_unique<StickmanAnimationController>(_characterController.Get(), animator);
  _animatorController = _stickmanAnimationController.get();
  _repairController = GetComponent<RepairController>();
  _carPartsInVicinity.clear();

  // The states hold raw pointers to the two controllers. Members are destroyed in reverse order of
  // declaration, so the states go first; keep that order in the header.
  _moveState = std::make_unique<MoveState>(_inputController, _animatorController,
                                           StringContainer::StickmanMoveAnimation);
  _repairState = std::make_unique<RepairState>(
      this, _controller.get(), _stickmanAnimationController.get(), _repairController.Get());
  _stateMachine->AddTransition(_moveState.get(), _repairState.get(),
                               [this] { return ShouldStartRepair(); });
  _stateMachine->AddTransition(_repairState.get(), _moveState.get(),
                               [this] { return ShouldStopRepair(); });
  _stateMachine->SetState(_moveState.get());
}

void Stickman::OnEnable() {
  _startedSub = RepairController::StartedRepair.Subscribe([this] { OnStartedRepair(); });
  _stoppedSub = RepairController::StoppedRepair.Subscribe([this] { OnStoppedRepair(); });
}

void Stickman::OnDisable() {
  _startedSub.Reset();
  _stoppedSub.Reset();
}

void Stickman::Update() {
  Entity::Update();
  // The pointer is null until Awake has built the controllers, so Awake must run before the first
  // Update.
  _animatorController->Tick();
}

void Stickman::DisposeTool() {
  _currentTool.Reset();
  CarPartToFix* part = _currentPartToFix.Get();
  // The part is removed only if it is fixed; an unfinished one stays listed and can be repaired
  // with another tool.
  if (part && InVicinity(part) && part->IsFixed()) RemoveFromVicinity(part);
}

std::vector<CarPartToFix*> Stickman::CarPartsInVicinity() const {
  std::vector<CarPartToFix*> out;
  for (const auto& p : _carPartsInVicinity) out.push_back(p.Get());
  return out;
}

void Stickman::OnTriggerEnter(Collider* other) {
  if (!other) return;
  GameObject* go = other->gameObject();
  // The shelf is tested first, so an object carrying both components counts as a shelf.
  if (auto* shelf = go->GetComponent<IRepairShelf>()) {
    TakeTool(shelf);
  } else if (auto* part = go->GetComponent<CarPartToFix>()) {
    EnterPart(part);
  }
}

void Stickman::OnTriggerStay(Collider* /*other*/) {
  // The choice is renewed while he stands in a volume, since his position and tool can change. If
  // the list is empty but a current part is still set, ClosestPart returns nullptr and so clears
  // it.
  if (_currentPartToFix || !_carPartsInVicinity.empty()) _currentPartToFix = ClosestPart();
}

void Stickman::OnTriggerExit(Collider* other) {
  if (!other) return;
  GameObject* go = other->gameObject();
  // Leaving a shelf changes nothing: the tool stays in his hand.
  if (go->GetComponent<IRepairShelf>()) return;
  if (auto* part = go->GetComponent<CarPartToFix>()) LeavePart(part);
}

// One tool of a kind is enough; a tool of another kind goes back first.
void Stickman::TakeTool(IRepairShelf* shelf) {
  if (ITool* held = _currentTool.Get()) {
    if (shelf->ToolType() == _currentToolType) return;
    if (auto* shelfTool = dynamic_cast<IShelfTool*>(held)) {
      shelfTool->ReturnToShelf();
    } else {
      held->FinishUseTool();
    }
    _currentTool.Reset();
  }
  GameObject* obj = shelf->GetTool();
  ITool* tool = obj ? obj->GetComponent<ITool>() : nullptr;
  // If the shelf gives nothing, his hands stay empty, the old tool having already gone back.
  // _currentToolType then still names the old kind, so it means something only together with
  // _currentTool.
  _currentTool = tool;
  if (!tool) return;
  // Handle and shelf are set while the copy is still hidden, so both are in place when it becomes
  // active.
  if (auto* handTool = dynamic_cast<IHandleTool*>(tool)) handTool->SetHandle(_tireHandle.Get());
  if (auto* shelfTool = dynamic_cast<IShelfTool*>(tool)) shelfTool->SetShelf(shelf);
  obj->SetActive(true);
  _currentToolType = tool->ItemType();
  _stickmanAnimationController->SetHoldWeight(1.0f);
  _stickmanAnimationController->SetBool(StringContainer::StickmanAnimatorTwoHanded,
                                        tool->IsTwoHanded());
}

void Stickman::EnterPart(CarPartToFix* part) {
  // A fixed part is not listed on entry, so walking up to it offers no repair.
  if (part->IsFixed()) return;
  if (part != _currentPartToFix.Get()) _carPartsInVicinity.emplace_back(part);
  if (!_carPartsInVicinity.empty()) _currentPartToFix = ClosestPart();
  _isNearCarPartToFix = true;
}

void Stickman::LeavePart(CarPartToFix* part) {
  RemoveFromVicinity(part);
  // The near flag falls only when the last listed part is left; until then another part takes over
  // as current.
  if (_carPartsInVicinity.empty()) {
    _currentPartToFix.Reset();
    _isNearCarPartToFix = false;
  } else {
    _currentPartToFix = ClosestPart();
  }
}

// The nearest part the tool in hand can repair; with none such (or empty hands) the
// nearest of all. Standing in the reach of a flat wheel and a fire, the mechanic with a
// tire works on the wheel even when the fire is nearer. The first entry with the strictly
// smallest distance: a tie goes to the earlier one.
CarPartToFix* Stickman::ClosestPart() const {
  const Vec3 here = transform()->Position();
  CarPartToFix* best = nullptr;
  bool bestFits = false;
  float bestDistance = 0.0f;
  for (const auto& ref : _carPartsInVicinity) {
    CarPartToFix* part = ref.Get();
    // An entry whose part no longer exists yields null and is passed over.
    if (!part) continue;
    const bool fits = _currentTool && part->TryRepair(_currentToolType);
    const float d = Length(part->transform()->Position() - here);
    // A fitting part beats any that does not fit, and distance decides only between equals.
    // Holding a tire, with a fire at 1 and a flat wheel at 3, the fire is taken first and the
    // wheel then replaces it. A second fire at 0.5 changes nothing.
    if (!best || (fits && !bestFits) || (fits == bestFits && d < bestDistance)) {
      best = part;
      bestFits = fits;
      bestDistance = d;
    }
  }
  return best;
}

void Stickman::RemoveFromVicinity(CarPartToFix* part) {
  const auto it = std::find_if(_carPartsInVicinity.begin(), _carPartsInVicinity.end(),
                               [part](const Ref<CarPartToFix>& p) { return p.Get() == part; });
  // A part that is not listed is ignored, so callers need not check first.
  if (it != _carPartsInVicinity.end()) _carPartsInVicinity.erase(it);
}

bool Stickman::InVicinity(const CarPartToFix* part) const {
  return std::any_of(_carPartsInVicinity.begin(), _carPartsInVicinity.end(),
                     [part](const Ref<CarPartToFix>& p) { return p.Get() == part; });
}

float Stickman::BodySpeed() const {
  return _characterController ? Length(_characterController->Velocity()) : 0.0f;
}

float Stickman::FloorSpeed() const {
  if (!_characterController) return 0.0f;
  const Vec3 v = _characterController->Velocity();
  // Height is left out, so falling does not count as walking: a velocity of (3, -9, 4) gives 5
  // here but about 10.3 in BodySpeed.
  return glm::length(Vec2(v.x, v.z));
}

bool Stickman::ShouldStartRepair() const {
  CarPartToFix* part = _currentPartToFix.Get();
  // The tool itself is tested as well as its kind, because the kind outlives the tool.
  return _isNearCarPartToFix && BodySpeed() < StartRepairSpeed && _currentTool && part &&
         !part->IsFixed() && part->TryRepair(_currentToolType);
}

bool Stickman::ShouldStopRepair() const {
  CarPartToFix* part = _currentPartToFix.Get();
  // Starting needs less than 0.2 and stopping more than 1.0, so a speed of 0.5 neither starts nor
  // ends a repair and small drifts do not flip the states. A part that is fixed or gone ends the
  // repair at any speed.
  return BodySpeed() > StopRepairSpeed || !part || part->IsFixed();
}
