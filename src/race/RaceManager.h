#pragma once
// Prepares the race: a car in full condition as the scene is created, and the grid placed
// by the scene's spawner (if it has one) once every object of the scene exists, so the
// cars find the finish line and the place tracker wherever those stand in the scene file.
#include "platform/scene/Behaviour.h"

class RaceManager : public Behaviour {
 public:
  void Awake() override;
  void Start() override;
};
