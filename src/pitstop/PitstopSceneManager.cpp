/*
 * Awake claims the static slot when it is empty or already its own; otherwise it destroys its own
 * game object.
 */
#include "pitstop/PitstopSceneManager.h"

#include "platform/content/RegisteredType.h"
#include "platform/scene/GameObject.h"

void PitstopSceneManager::Awake() {
  if (s_instance && s_instance.Get() != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  s_instance = this;
}

template struct RegisteredType<PitstopSceneManager>;
