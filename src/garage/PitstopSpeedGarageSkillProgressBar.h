#pragma once
// The pit-stop speed bar across every car body: level + 3 per body, out of 16.
#include "garage/GaragePanelSkillProgressBar.h"

class PitstopSpeedGarageSkillProgressBar : public GaragePanelSkillProgressBar {
 public:
  void OnSkillLevelUpdated(int skillLevel);
  void SetBarAmount(float amount) override { SetBlueBar(amount); }

  void Awake() override;

  static void Describe(TypeInfo<PitstopSpeedGarageSkillProgressBar>& t);

 protected:
  void Init() override {}  // the rectangles and scale are set at creation
};
