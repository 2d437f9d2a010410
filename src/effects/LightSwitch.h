#pragma once
// Keeps the loaded scenes' lighting to the light on its own object: while enabled, every
// other light that was on is off; disabled, each of those comes on again.
#include <vector>

#include "platform/content/TypeInfoFwd.h"
#include "platform/effects/Light.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class LightSwitch : public Behaviour {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<LightSwitch>& t);

 private:
  void SwitchOthersOff();

  std::vector<Ref<Light>> _disabledLights;  // every light it switched off
  bool _started = false;
};
