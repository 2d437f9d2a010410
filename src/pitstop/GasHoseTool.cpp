/*
 * Moves the hose nozzle between two owners of its position: the hand, as its parent, and a tween
 * that slides it back to the tank. Each change of owner ends the running slide first, so the two
 * never compete.
 */
#include "pitstop/GasHoseTool.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/tween/Tweens.h"
#include "progress/PlayerStats.h"

void GasHoseTool::Describe(TypeInfo<GasHoseTool>& t) {
  t.Field("_toolData", &GasHoseTool::_toolData);
  t.Field("_tankTransform", &GasHoseTool::_tankTransform);
  t.Field("_returnBackDuration", &GasHoseTool::_returnBackDuration);
  t.Method("ReturnToShelf", &GasHoseTool::ReturnToShelf);
}

template struct RegisteredType<GasHoseTool>;

void GasHoseTool::Awake() {
  if (_toolData) _itemType = _toolData->ToolType();
}

// The nozzle starts by sliding to the tank; after the scene is built, as it leaves its
// parent.
void GasHoseTool::Start() { ReturnToShelf(); }

void GasHoseTool::OnDisable() { KillReturn(); }

bool GasHoseTool::IsTwoHanded() const { return _toolData && _toolData->IsTwoHanded(); }

int GasHoseTool::ToolSkillLevel() const {
  return PlayerStats::PlayerCarStats().PitStopSpeedLevel();
}

// Taken while sliding back: the hand wins.
void GasHoseTool::SetHandle(Transform* handle) {
  _handle = handle;
  if (!handle) return;
  // A slide left running would keep pulling the nozzle out of the hand.
  KillReturn();
  transform()->SetPosition(handle->Position());
  transform()->SetRotation(handle->Rotation());
  transform()->SetParent(handle);
}

void GasHoseTool::ReturnToShelf() {
  transform()->SetParent(nullptr);
  KillReturn();
  // With no tank set, the nozzle stays where it was let go.
  if (!_tankTransform) return;
  // Only the position is tweened; the rotation stays as the hand left it.
  _returnToTankTween = Tweens::Move(transform(), _tankTransform->Position(), _returnBackDuration);
}

void GasHoseTool::KillReturn() {
  if (_returnToTankTween) _returnToTankTween->Kill();
  // Emptied so that ReturnToTankTween() gives nullptr after a kill.
  _returnToTankTween.reset();
}
