/*
 * Records a transform's rest scale on waking and plays a punch of proportional size from it on
 * each request.
 */
#include "core/TweenScaleBlob.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/tween/Tweens.h"

void TweenScaleBlob::Describe(TypeInfo<TweenScaleBlob>& t) {
  t.Field("_transformToBlob", &TweenScaleBlob::_transformToBlob);
  t.Field("_duration", &TweenScaleBlob::_duration);
  t.Field("_scaleFactor", &TweenScaleBlob::_scaleFactor);
}

template struct RegisteredType<TweenScaleBlob>;

void TweenScaleBlob::Awake() {
  if (!_transformToBlob) return;
  _initScale = _transformToBlob->LocalScale();
  // A rest scale of 2 with the default factor 0.3 gives a punch of 0.6, so large and small objects
  // pulse by the same share.
  _scale = _initScale * _scaleFactor;
}

void TweenScaleBlob::ScaleBlob(std::function<void()> onComplete) {
  // Without a target, onComplete is dropped uncalled.
  if (!_transformToBlob) return;
  // From rest every time, so a pulse started during another never drifts.
  _transformToBlob->SetLocalScale(_initScale);
  TweenHandle tween = Tweens::PunchScale(_transformToBlob.Get(), _scale, _duration, 1, 1.0f);
  tween->SetLink(this);
  if (onComplete) tween->OnComplete(std::move(onComplete));
  AddTween(std::move(tween));
}
