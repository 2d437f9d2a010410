#include "effects/LightSwitch.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"

void LightSwitch::Describe(TypeInfo<LightSwitch>&) {}

// The first time once the whole scene exists; afterwards whenever it is enabled again.
void LightSwitch::Start() {
  _started = true;
  SwitchOthersOff();
}

template struct RegisteredType<LightSwitch>;

void LightSwitch::OnEnable() {
  if (_started) SwitchOthersOff();
}

void LightSwitch::SwitchOthersOff() {
  const Light* own = GetComponent<Light>();
  for (Light* light : FindObjectsOfType<Light>()) {
    if (light == own || !light->Enabled()) continue;
    light->SetEnabled(false);
    _disabledLights.emplace_back(light);
  }
}

// Only lights it switched off come back; one that was already off stays off.
void LightSwitch::OnDisable() {
  for (const Ref<Light>& light : _disabledLights)
    if (light) light->SetEnabled(true);
  _disabledLights.clear();
}
