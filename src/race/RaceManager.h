#pragma once
// Prepares the race once every object of the scene exists: a car in full condition after
// a finished race, and the grid placed by the scene's spawner (if it has one), so the
// cars find the finish line and the place tracker wherever those stand in the scene file.
#include "platform/scene/Behaviour.h"

class RaceManager : public Behaviour {
 public:
  void Start() override;
};
