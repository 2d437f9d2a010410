/*
 * Registers the list as scene data and the two switches as methods callable by name; an entry
 * whose object has been destroyed reads as empty and is skipped, so the others still switch.
 */
#include "core/ObjectSwitch.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void ObjectSwitch::Describe(TypeInfo<ObjectSwitch>& t) {
  t.Field("_objects", &ObjectSwitch::_objects);
  t.Method("SwitchOn", &ObjectSwitch::SwitchOn);
  t.Method("SwitchOff", &ObjectSwitch::SwitchOff);
}

template struct RegisteredType<ObjectSwitch>;

void ObjectSwitch::SwitchOn() {
  for (const Ref<GameObject>& o : _objects)
    if (o) o->SetActive(true);
}

void ObjectSwitch::SwitchOff() {
  for (const Ref<GameObject>& o : _objects)
    if (o) o->SetActive(false);
}
