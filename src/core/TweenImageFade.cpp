/*
 * Fades an image's opacity to one of two end values and then fires the matching scene event.
 * FadeIn and FadeOut differ only in the target and the event they pass to Fade, which starts the
 * tween, links it to this component and hands it to AddTween.
 */
#include "core/TweenImageFade.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

void TweenImageFade::Describe(TypeInfo<TweenImageFade>& t) {
  t.Field("_onImageFadeIn", &TweenImageFade::_onImageFadeIn);
  t.Field("_onImageFadeOut", &TweenImageFade::_onImageFadeOut);
  t.Field("_fadeDuration", &TweenImageFade::_fadeDuration);
  t.Method("FadeIn", &TweenImageFade::FadeIn);
  t.Method("FadeOut", &TweenImageFade::FadeOut);
}

template struct RegisteredType<TweenImageFade>;

void TweenImageFade::Awake() { _image = GetComponent<UIImage>(); }

void TweenImageFade::FadeIn() { Fade(1.0f, &_onImageFadeIn); }

void TweenImageFade::FadeOut() { Fade(0.0f, &_onImageFadeOut); }

void TweenImageFade::Fade(float value, SceneEvent<>* eventToCall) {
  // Another component's OnEnable on the same object may ask before this one has woken.
  if (!_image) _image = GetComponent<UIImage>();
  // With no image no tween starts, so the end event does not fire either and a listener waiting
  // for it gets no call.
  if (!_image) return;
  TweenHandle tween = Tweens::Fade(_image.Get(), value, _fadeDuration);
  tween->SetLink(this).OnComplete([eventToCall] {
    if (eventToCall) eventToCall->Invoke();
  });
  AddTween(std::move(tween));
}
