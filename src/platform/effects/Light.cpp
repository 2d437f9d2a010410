/*
 * Exposes a light's colour and intensity as scene fields, and keeps the light in EnabledSet<Light>
 * between OnEnable and OnDisable.
 */
#include "platform/effects/Light.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/EnabledSet.h"
#include "platform/scene/Transform.h"

void Light::Describe(TypeInfo<Light>& t) {
  t.Field("_color", &Light::_color);
  t.Field("_intensity", &Light::_intensity);
}

template struct RegisteredType<Light>;

void Light::OnEnable() { EnabledSet<Light>::Add(this); }
void Light::OnDisable() { EnabledSet<Light>::Remove(this); }
