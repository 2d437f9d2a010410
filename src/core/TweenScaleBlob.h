#pragma once
// A short elastic pulse of an object's scale that draws the eye to a button, icon,
// shelf or tool.
#include <functional>

#include "core/AbstractTween.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/scene/Transform.h"

class TweenScaleBlob : public AbstractTween {
 public:
  static void Describe(TypeInfo<TweenScaleBlob>& t);

  void Awake() override;

  /// Back to the rest scale, then one pulse; `onComplete` (may be empty) at its end.
  void ScaleBlob(std::function<void()> onComplete = nullptr);

 private:
  Ref<Transform> _transformToBlob;
  float _duration = 0.0f;     // seconds per pulse
  float _scaleFactor = 0.3f;  // of the rest scale
  Vec3 _scale{0.0f};          // the pulse, from the rest scale
  Vec3 _initScale{1.0f};      // the rest scale
};
