/*
 * Registers the first manager; while it lives, a later one destroys itself.
 */
#include "pitstop/PitstopSceneManager.h"

#include "platform/scene/GameObject.h"

void PitstopSceneManager::Awake() {
  if (s_instance && s_instance.Get() != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  s_instance = this;
}
