#include "tutorial/TutorialRacePositionProgressBar.h"

#include "platform/content/TypeInfo.h"
#include "platform/scene/Find.h"
#include "tutorial/TutorialCarAI.h"

void TutorialRacePositionProgressBar::Describe(TypeInfo<TutorialRacePositionProgressBar>& t) {
  DescribeBar(t);
}

void TutorialRacePositionProgressBar::GenerateIcons() {
  _tutorialCarAIs.clear();
  _carAIs.clear();
  for (TutorialCarAI* car : FindObjectsOfType<TutorialCarAI>()) {
    _tutorialCarAIs.emplace_back(car);
    _carAIs.emplace_back(static_cast<ICar*>(car));
  }
  BuildIcons();
}
