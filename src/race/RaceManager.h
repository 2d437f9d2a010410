#pragma once
// Prepares the race when the scene is created: a car in full condition, and the grid
// placed by the scene's spawner (if it has one).
#include "platform/scene/Behaviour.h"

class RaceManager : public Behaviour {
 public:
  void Awake() override;
};
