/*
 * Carries a tire through its round: a shelf is set, the tire is hung from a hand, hidden during
 * use, shown again, and finally hidden and detached on return. The return is played by a separate
 * copy, made once and reused, because the tire itself is inactive by then.
 */
#include "pitstop/TireTool.h"

#include "core/TweenScaleBlob.h"
#include "pitstop/PoolBasedShelf.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "progress/PlayerStats.h"

void TireTool::Describe(TypeInfo<TireTool>& t) {
  t.Field("_toolData", &TireTool::_toolData);
  t.Field("_animatedTireTemplate", &TireTool::_animatedTireTemplate);
  t.Method("UseTool", &TireTool::UseTool);
  t.Method("FinishUseTool", &TireTool::FinishUseTool);
  t.Method("ReturnToShelf", &TireTool::ReturnToShelf);
}

template struct RegisteredType<TireTool>;

void TireTool::Awake() {
  // Without tool data the kind stays Tire.
  if (_toolData) _itemType = _toolData->ToolType();
  _tweenBlob = GetComponent<TweenScaleBlob>();
}

// The rolling copy is spawned once the scene is built (or when first needed).
void TireTool::Start() { EnsureAnimatedTire(); }

void TireTool::EnsureAnimatedTire() {
  // Both Start and each return come through here; the second test keeps it to one copy while that
  // copy lives.
  if (!_animatedTireTemplate || _animatedTire) return;
  _animatedTire = GameObject::Instantiate(_animatedTireTemplate.Get(), Vec3(0.0f), QuatIdentity());
  if (_animatedTire) _animatedTire->SetActive(false);
}

bool TireTool::IsTwoHanded() const { return _toolData && _toolData->IsTwoHanded(); }

int TireTool::ToolSkillLevel() const { return PlayerStats::PlayerCarStats().PitStopSpeedLevel(); }

// The tire is on the wheel while it is being fitted.
void TireTool::UseTool() { gameObject()->SetActive(false); }

void TireTool::FinishUseTool() { gameObject()->SetActive(true); }

void TireTool::SetHandle(Transform* handle) {
  _handle = handle;
  // A null handle only clears the stored one; the tire's parent is left alone.
  if (!handle) return;
  HangFromHand(transform(), handle);
  if (_tweenBlob) _tweenBlob->ScaleBlob();
}

IRepairShelf* TireTool::Shelf() const { return _tireShelf.Get(); }

void TireTool::SetShelf(IRepairShelf* shelf) {
  // The cast gives null for a null shelf or one of another type, and the rack set before is then
  // kept.
  if (auto* rack = dynamic_cast<PoolBasedShelf*>(shelf)) _tireShelf = rack;
}

void TireTool::ReturnToShelf() {
  gameObject()->SetActive(false);
  transform()->SetParent(nullptr);
  PlayReturningTire();
}

// The rolling copy starts where the tire left the hand, facing the rack it rolls to.
void TireTool::PlayReturningTire() {
  EnsureAnimatedTire();
  GameObject* tire = _animatedTire.Get();
  if (!tire) return;
  const Vec3 from = transform()->Position();
  tire->transform()->SetPosition(from);
  if (_tireShelf) {
    // Only the heading counts, so the height difference is dropped. When the rack is straight
    // above or below, the copy keeps its last rotation.
    Vec3 to = _tireShelf->transform()->Position() - from;
    to.y = 0.0f;
    if (Length(to) > 1e-4f) tire->transform()->SetRotation(LookRotation(SafeNormalize(to)));
  }
  tire->SetActive(true);
}
