#pragma once
// The tutorial race's icon strip: one icon per tutorial car, placed as on the race strip.
#include <vector>

#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Object.h"
#include "race/RacePositionProgressBar.h"

class TutorialCarAI;

class TutorialRacePositionProgressBar : public RacePositionProgressBar {
 public:
  /// One icon per active tutorial car; the player's icon goes on top.
  void GenerateIcons() override;

  static void Describe(TypeInfo<TutorialRacePositionProgressBar>& t);

 private:
  std::vector<Ref<TutorialCarAI>> _tutorialCarAIs;
};
