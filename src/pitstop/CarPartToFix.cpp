/*
 * Runs one repairable place through its states: broken, being repaired, fixed. BreakPart opens the
 * work, StartRepair sets the speed, and Update adds progress each frame until FinishRepairment
 * closes it and raises the finished event. The trigger callbacks only show or hide the indicator
 * panel and do not start a repair.
 */
#include "pitstop/CarPartToFix.h"

#include "pitstop/IMechanic.h"
#include "pitstop/ITool.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"
#include "progress/CarSkin.h"
#include "progress/PlayerStats.h"

void CarPartToFix::Describe(TypeInfo<CarPartToFix>& t) {
  t.Field("_panel", &CarPartToFix::_panel);
  t.Field("_toolType", &CarPartToFix::_toolType);
  t.Field("_repairFinished", &CarPartToFix::_repairFinished);
  t.Field("_onBroken", &CarPartToFix::_onBroken);
  t.Field("_pointTarget", &CarPartToFix::_pointTarget);
  t.Method("BreakPart", &CarPartToFix::BreakPart);
  t.Method("StopRepair", &CarPartToFix::StopRepair);
  t.Method("FinishRepairment", &CarPartToFix::FinishRepairment);
}

template struct RegisteredType<CarPartToFix>;

// The body is chosen before the pit stop is loaded; without one the code's base holds.
void CarPartToFix::Awake() {
  if (const auto& skin = PlayerStats::PlayerCarSkin()) _baseSpeed = skin->BasePitstopSpeed();
}

void CarPartToFix::Update() {
  if (!_isBeingRepaired) return;
  // Scaled by frame time, so the repair takes equally long at any frame rate.
  SetRepairProgress(_repairProgress + _repairSpeed * Time::DeltaTime());
  if (_repairProgress >= FullProgress) FinishRepairment();
}

void CarPartToFix::StartRepair(int skillLevel) {
  _isBeingRepaired = true;
  // With the default base of 10 and skill level 4 this is 20 + 10 × 0.05 × 4 = 22 units a second,
  // so a full repair takes about 4.5 seconds.
  _repairSpeed = BaseRepairSpeed + _baseSpeed * SpeedPerLevel * static_cast<float>(skillLevel);
}

void CarPartToFix::StopRepair() {
  _isBeingRepaired = false;
  SetRepairProgress(0.0f);
}

void CarPartToFix::FinishRepairment() {
  _isFixed = true;
  _wasRepaired = true;
  _isBeingRepaired = false;
  // State, progress and panel are settled before the event is raised, so its listeners already see
  // a fixed part.
  SetRepairProgress(0.0f);
  ShowPanel(false);
  _repairFinished.Invoke();
}

void CarPartToFix::BreakPart() {
  _isFixed = false;
  _onBroken.Invoke();
  ShowPanel(true);
}

void CarPartToFix::OnTriggerEnter(Collider* other) {
  if (IsMechanicWithRightTool(other)) ShowPanel(false);
}

// After a repair _isFixed makes the test fail, so the mechanic walking away does not bring the
// panel back.
void CarPartToFix::OnTriggerExit(Collider* other) {
  if (IsMechanicWithRightTool(other)) ShowPanel(true);
}

// Progress changes go through here so that listeners hear of them, the drop to zero included. The
// event is static and does not say which part sent it.
void CarPartToFix::SetRepairProgress(float progress) {
  _repairProgress = progress;
  RepairProgressChanged.Invoke(progress);
}

void CarPartToFix::ShowPanel(bool show) {
  if (_panel) _panel->SetActive(show);
}

bool CarPartToFix::IsMechanicWithRightTool(const Collider* other) const {
  if (_isFixed || !other) return false;
  // Searches upwards, so the collider may sit on a child of the mechanic's object.
  const IMechanic* mechanic = other->gameObject()->GetComponentInParent<IMechanic>();
  if (!mechanic) return false;
  const ITool* tool = mechanic->CurrentTool();
  return tool && tool->ItemType() == _toolType;
}
