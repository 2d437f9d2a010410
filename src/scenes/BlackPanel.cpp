/*
 * Looks up the image and its fade on each enable, and clears the alpha before FadeIn and again on
 * disable.
 */
#include "scenes/BlackPanel.h"

#include "platform/content/RegisteredType.h"
#include "platform/scene/GameObject.h"

void BlackPanel::OnEnable() {
  _image = GetComponent<UIImage>();
  _imageFade = GetComponent<TweenImageFade>();
  if (_image) _image->SetAlpha(0.0f);
  if (_imageFade) _imageFade->FadeIn();
}

void BlackPanel::OnDisable() {
  if (_image) _image->SetAlpha(0.0f);
}

template struct RegisteredType<BlackPanel>;
