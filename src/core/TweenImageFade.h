#pragma once
// An image whose opacity fades in or out: the loading screen and the black panel
// between scenes.
#include "core/AbstractTween.h"
#include "platform/content/SceneEvent.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/ui/UIImage.h"

class TweenImageFade : public AbstractTween {
 public:
  static void Describe(TypeInfo<TweenImageFade>& t);

  void Awake() override;

  /// Fades to opaque; _onImageFadeIn at the end (even when already opaque).
  void FadeIn();
  /// Fades to transparent; _onImageFadeOut at the end.
  void FadeOut();

 private:
  void Fade(float value, SceneEvent<>* eventToCall);

  SceneEvent<> _onImageFadeIn;
  SceneEvent<> _onImageFadeOut;
  float _fadeDuration = 3.0f;  // seconds per fade
  Ref<UIImage> _image;
};
