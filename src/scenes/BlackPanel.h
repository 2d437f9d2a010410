#pragma once
// The black panel over the race while the pit stop comes and goes: it starts transparent
// and fades to opaque each time it is switched on.
#include "core/TweenImageFade.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UIImage.h"

class BlackPanel : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<BlackPanel>&) {}

 private:
  Ref<UIImage> _image;
  Ref<TweenImageFade> _imageFade;
};
