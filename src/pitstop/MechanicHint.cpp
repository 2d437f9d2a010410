#include "pitstop/MechanicHint.h"

#include "pitstop/CarPartToFix.h"
#include "pitstop/ITool.h"
#include "pitstop/Stickman.h"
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

void MechanicHint::Update() {
  std::string say;
  Stickman* mechanic = _stickman.Get();
  const CarPartToFix* part = mechanic ? mechanic->CurrentPartToFix() : nullptr;
  if (part && !part->IsFixed() && !mechanic->IsInRepairState()) {
    const ITool* tool = mechanic->CurrentTool();
    say = tool && part->TryRepair(tool->ItemType()) ? "HOLD STILL"
                                                    : NeededToolWords(part->NeededTool());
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
    const float scale = Canvas::ScreenSize().y / 1920.0f;
    rect->SetScreenPosition(Vec2(screen.x, screen.y) + _offset * scale);
  }
}
