#pragma once
// Where the game is heard from; one enabled listener at a time, handed between cameras.
#include "platform/scene/Behaviour.h"

class AudioListener : public Behaviour {
 public:
  AudioListener();
  ~AudioListener() override;

  /// The first enabled listener on an active object in the loaded scenes, or nullptr.
  static AudioListener* Active();
};
