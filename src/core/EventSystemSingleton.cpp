/*
 * Counts the dispatchers as it wakes; at two or more, its own object goes.
 */
#include "core/EventSystemSingleton.h"

#include "platform/content/RegisteredType.h"
#include "platform/scene/Find.h"
#include "platform/ui/EventSystem.h"

void EventSystemSingleton::Awake() {
  if (FindObjectsOfType<EventSystem>().size() >= 2) GameObject::Destroy(gameObject());
}

template struct RegisteredType<EventSystemSingleton>;
