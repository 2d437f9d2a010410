#pragma once
// The radial progress circle that floats over the mechanic while he repairs: shown on
// StartedRepair, hidden on StoppedRepair, filled from the parts' progress events.
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class Camera;
class UIImage;

class RepairProgressCircle : public Behaviour {
 public:
  /// Fill ← progress / 100, clamped: an overshooting last frame shows full.
  void UpdateProgressCircle(float value);
  void EnableImage();
  void DisableImage();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  static void Describe(TypeInfo<RepairProgressCircle>& t);

 private:
  void ShowImage(bool show);

  Ref<UIImage> _fillImage;  // radial fill, 0..1
  Ref<GameObject> _background;
  Ref<GameObject> _player;  // the mechanic
  Vec2 _offset{0.0f};       // screen pixels
  Ref<Camera> _cam;
  Subscription _progressSub;
  Subscription _startedSub;
  Subscription _stoppedSub;
};
