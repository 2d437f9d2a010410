/*
 * Works out afresh each frame what to say over the mechanic, then touches the label and plate only
 * if the words changed, and last moves a visible plate to him. A hint about the part comes before
 * the blocked one, which is considered only when there is nothing else to say and he is not
 * working.
 */
#include "pitstop/MechanicHint.h"

#include <algorithm>

#include "pitstop/CarPartToFix.h"
#include "pitstop/ITool.h"
#include "pitstop/Stickman.h"
#include "pitstop/StickmanController.h"
#include "platform/content/RegisteredType.h"
#include "platform/time/Time.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
const char* NeededToolWords(ToolType tool) {
  switch (tool) {
    case ToolType::Tire:
      return "GET A TIRE";
    case ToolType::FireExtinguisher:
      return "GET THE EXTINGUISHER";
    case ToolType::GasHose:
      return "GET THE FUEL HOSE";
  }
  // Empty words keep the plate hidden for any other tool.
  return "";
}
}  // namespace

void MechanicHint::Describe(TypeInfo<MechanicHint>& t) {
  t.Field("_stickman", &MechanicHint::_stickman);
  t.Field("_cam", &MechanicHint::_cam);
  t.Field("_offset", &MechanicHint::_offset);
  t.Field("_plate", &MechanicHint::_plate);
  t.Field("_label", &MechanicHint::_label);
}

template struct RegisteredType<MechanicHint>;

void MechanicHint::Update() {
  std::string say;
  Stickman* mechanic = _stickman.Get();
  const CarPartToFix* part = mechanic ? mechanic->CurrentPartToFix() : nullptr;
  if (part && !part->IsFixed() && !mechanic->IsInRepairState()) {
    const ITool* tool = mechanic->CurrentTool();
    say = tool && part->TryRepair(tool->ItemType()) ? "HOLD STILL"
                                                    : NeededToolWords(part->NeededTool());
  }
  const bool working = mechanic && mechanic->IsInRepairState();
  if (mechanic && say.empty() && !working) {
    const float push = glm::length(mechanic->StickDirection());
    // With a push of 0.8 and a player speed of 5, the stick asks for 4, so he is stuck below 1.
    const float asked = push * mechanic->InputController()->PlayerSpeed();
    const bool stuck = push >= BlockedPush && mechanic->FloorSpeed() < 0.25f * asked;
    // One frame of free walking starts the count again, so brief bumps don't add up.
    _blockedFor = stuck ? _blockedFor + Time::DeltaTime() : 0.0f;
    if (_blockedFor >= BlockedAfter) say = "BLOCKED: GO AROUND";
  } else {
    _blockedFor = 0.0f;
  }
  if (say != _shown) {
    _shown = say;
    if (_label) _label->SetText(say);
    if (_plate) _plate->SetActive(!say.empty());
  }
  if (say.empty() || !_cam || !_plate) return;
  if (auto* rect = _plate->GetComponent<RectTransform>()) {
    const Vec3 screen = _cam->WorldToScreenPoint(mechanic->transform()->Position());
    // The offset is in the 1920-high canvas's pixels: the same look on every screen.
    const Vec2 size = Canvas::ScreenSize();
    const float scale = size.y / 1920.0f;
    Vec2 at = Vec2(screen.x, screen.y) + _offset * scale;
    // By a wall or a screen's edge the plate slides in to be read whole.
    rect->SetScreenPosition(at);
    // Measured after the first placement, since the overhang depends on where the plate landed.
    const UIRect r = rect->ScreenRectangle();
    const float margin = 16.0f * scale;
    // At scale 1 the margin is 16: a left edge at -20 moves the plate 36 right, and on a 1080-wide
    // screen a right edge at 1100 moves it 36 left.
    at.x += std::max(0.0f, margin - r.min.x) - std::max(0.0f, r.max.x - (size.x - margin));
    at.y += std::max(0.0f, margin - r.min.y) - std::max(0.0f, r.max.y - (size.y - margin));
    rect->SetScreenPosition(at);
  }
}
