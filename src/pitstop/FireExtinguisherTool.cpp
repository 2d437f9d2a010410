/*
 * Carries an extinguisher through its round: it hangs from a hand, is posed for spraying, sprays,
 * turns back to the hand's rotation and finally hides. The hand anchor stored by SetHandle is used
 * again by the aiming and finishing steps.
 */
#include "pitstop/FireExtinguisherTool.h"

#include "core/TweenScaleBlob.h"
#include "pitstop/PoolBasedShelf.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/effects/ParticleSystem.h"
#include "progress/PlayerStats.h"

void FireExtinguisherTool::Describe(TypeInfo<FireExtinguisherTool>& t) {
  t.Field("_toolData", &FireExtinguisherTool::_toolData);
  t.Method("UseTool", &FireExtinguisherTool::UseTool);
  t.Method("FinishUseTool", &FireExtinguisherTool::FinishUseTool);
  t.Method("ReturnToShelf", &FireExtinguisherTool::ReturnToShelf);
}

template struct RegisteredType<FireExtinguisherTool>;

void FireExtinguisherTool::Awake() {
  // Without tool data the type keeps its default, FireExtinguisher.
  if (_toolData) _itemType = _toolData->ToolType();
  _tweenBlob = GetComponent<TweenScaleBlob>();
  _foam = GetComponentInChildren<ParticleSystem>(true);
  if (_foam) _foam->Stop(true);
}

bool FireExtinguisherTool::IsTwoHanded() const { return _toolData && _toolData->IsTwoHanded(); }

int FireExtinguisherTool::ToolSkillLevel() const {
  return PlayerStats::PlayerCarStats().PitStopSpeedLevel();
}

void FireExtinguisherTool::UseTool() {
  if (_foam) _foam->Play();
  // Set before the event, so that a listener asking IsSpraying() sees the new state.
  _spraying = true;
  SprayStarted.Invoke(this);
}

// Only the rotation goes back to the hand's; the spraying offset stays.
void FireExtinguisherTool::FinishUseTool() {
  if (_handle) transform()->SetRotation(_handle->Rotation());
  if (_foam) _foam->Stop();
  _spraying = false;
}

void FireExtinguisherTool::SetHandle(Transform* handle) {
  _handle = handle;
  // A null handle only forgets the hand; the tool keeps its parent and pose.
  if (!handle) return;
  HangFromHand(transform(), handle);
  if (_tweenBlob) _tweenBlob->ScaleBlob();
}

IRepairShelf* FireExtinguisherTool::Shelf() const { return _fireBoxShelf.Get(); }

void FireExtinguisherTool::SetShelf(IRepairShelf* shelf) {
  // Null or a shelf of another kind fails the cast and leaves the earlier shelf in place.
  if (auto* box = dynamic_cast<PoolBasedShelf*>(shelf)) _fireBoxShelf = box;
}

void FireExtinguisherTool::ReturnToShelf() {
  // Covers a tool put away in mid-spray, which would otherwise count as spraying when next shown.
  _spraying = false;
  gameObject()->SetActive(false);
  transform()->SetParent(nullptr);
}

// The same pose whatever the part: held out in front, nozzle forward.
void FireExtinguisherTool::AimAtCarPart(CarPartToFix* /*carPart*/) {
  if (_handle) transform()->SetPosition(_handle->Position());
  // Both values are local, so the pose is right only while the tool is the hand's child.
  transform()->SetLocalRotation(SprayRotation);
  transform()->SetLocalPosition(SprayOffset);
}
