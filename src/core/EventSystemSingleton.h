#pragma once
// Keeps one interface event dispatcher: every scene may carry its own, and one that
// arrives while another is loaded removes its whole object.
#include "platform/scene/Behaviour.h"

class EventSystemSingleton : public Behaviour {
 public:
  void Awake() override;
};
