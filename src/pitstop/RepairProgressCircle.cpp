#include "pitstop/RepairProgressCircle.h"

#include "pitstop/CarPartToFix.h"
#include "pitstop/RepairController.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

void RepairProgressCircle::Describe(TypeInfo<RepairProgressCircle>& t) {
  t.Field("_fillImage", &RepairProgressCircle::_fillImage);
  t.Field("_background", &RepairProgressCircle::_background);
  t.Field("_player", &RepairProgressCircle::_player);
  t.Field("_offset", &RepairProgressCircle::_offset);
  t.Field("_cam", &RepairProgressCircle::_cam);
  t.Method("UpdateProgressCircle", &RepairProgressCircle::UpdateProgressCircle);
  t.Method("EnableImage", &RepairProgressCircle::EnableImage);
  t.Method("DisableImage", &RepairProgressCircle::DisableImage);
}

template struct RegisteredType<RepairProgressCircle>;

void RepairProgressCircle::OnEnable() {
  _progressSub = CarPartToFix::RepairProgressChanged.Subscribe(
      [this](float value) { UpdateProgressCircle(value); });
  _startedSub = RepairController::StartedRepair.Subscribe([this] { EnableImage(); });
  _stoppedSub = RepairController::StoppedRepair.Subscribe([this] { DisableImage(); });
  DisableImage();
}

void RepairProgressCircle::OnDisable() {
  _progressSub.Reset();
  _startedSub.Reset();
  _stoppedSub.Reset();
}

void RepairProgressCircle::EnableImage() { ShowImage(true); }
void RepairProgressCircle::DisableImage() { ShowImage(false); }

// The fill image is switched as a graphic, not as an object: it may share its object with
// this component, which must keep listening while the circle is hidden.
void RepairProgressCircle::ShowImage(bool show) {
  if (_background) _background->SetActive(show);
  if (_fillImage) _fillImage->SetEnabled(show);
}

void RepairProgressCircle::UpdateProgressCircle(float value) {
  if (_fillImage) _fillImage->SetFillAmount(InvLerp(0.0f, CarPartToFix::FullProgress, value));
}

// Over the mechanic, not over the part: the circle follows him as he turns.
void RepairProgressCircle::LateUpdate() {
  if (!_cam || !_player || !_background) return;
  auto* rect = _background->GetComponent<RectTransform>();
  if (!rect) return;
  const Vec3 screen = _cam->WorldToScreenPoint(_player->transform()->Position());
  rect->SetScreenPosition(Vec2(screen.x, screen.y) + _offset);
}
