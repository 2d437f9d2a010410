#include "platform/effects/AudioListener.h"

#include "platform/scene/Find.h"

AudioListener* AudioListener::Active() {
  for (AudioListener* l : FindObjectsOfType<AudioListener>())
    if (l->IsActiveAndEnabled()) return l;
  return nullptr;
}
