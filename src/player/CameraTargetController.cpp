/*
 * Moves the camera target along its local Z in answer to two events. A speed change chooses the
 * resting Z and stores it; a hit is offset from that stored value, so when the hit ends the target
 * returns to whatever the latest speed chose.
 */
#include "player/CameraTargetController.h"

#include "player/CarPlayer.h"
#include "race/PathFollowerController.h"

namespace {
constexpr float kCrawlSpeed = 7.0f;  // units per second
constexpr float kCrawlZ = -9.0f;     // local Z of the target while crawling
}  // namespace

CameraTargetController::CameraTargetController(PathFollowerController* pathFollowerController,
                                               Transform* cameraTargetTransform,
                                               CarPlayer* carPlayer)
    : _pathFollowerController(pathFollowerController),
      _cameraTargetTransform(cameraTargetTransform),
      _carPlayer(carPlayer) {
  if (_pathFollowerController)
    _defaultSpeedSub = _pathFollowerController->DefaultSpeedChanged.Subscribe(
        [this](float s) { OnDefaultSpeedChanged(s); });
  if (_carPlayer)
    _hitStateSub = _carPlayer->HitStateChanged.Subscribe([this](bool h) { OnHitStateChanged(h); });
}

void CameraTargetController::OnDefaultSpeedChanged(float speed) {
  // Stored before the null check, so CurrentZValue stays right without a target. A speed of 6.9
  // gives -9, while exactly 7 still gives the default.
  _currentZValue = speed < kCrawlSpeed ? kCrawlZ : _defaultZValue;
  if (!_cameraTargetTransform) return;
  const Vec3 p = _cameraTargetTransform->LocalPosition();
  _cameraTargetTransform->SetLocalPosition(Vec3(p.x, p.y, _currentZValue));
}
