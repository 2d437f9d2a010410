/*
 * Places a skill level on one scale of 16 that spans the car bodies, so the bar does not fall back
 * when the next body starts at level 1.
 */
#include "garage/PitstopSpeedGarageSkillProgressBar.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "progress/PlayerStats.h"

void PitstopSpeedGarageSkillProgressBar::Describe(TypeInfo<PitstopSpeedGarageSkillProgressBar>& t) {
  DescribeGarageBar(t);
  t.Method("OnSkillLevelUpdated", &PitstopSpeedGarageSkillProgressBar::OnSkillLevelUpdated);
}

template struct RegisteredType<PitstopSpeedGarageSkillProgressBar>;

void PitstopSpeedGarageSkillProgressBar::Awake() {
  TakeRects();
  _maxFillAmount = 16.0f;
  SetBarAmount(0);
  _oldAmount = _newAmount;
  SetYellowBar();
  _oldAmount = 1.0f;
}

void PitstopSpeedGarageSkillProgressBar::OnSkillLevelUpdated(int skillLevel) {
  const int car = PlayerStats::CarSkinIndex();
  const float sum = static_cast<float>(skillLevel + 4 * car);
  // Level 4 on body 0 gives 4, and level 1 on body 1 gives 1 + 4 - 1 = 4 as well.
  SetBarAmount(sum - static_cast<float>(car));
  SetYellowBar();
}
