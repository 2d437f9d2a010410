/*
 * Turns a skill level into the positions of the blue and yellow bars. OnSkillLevelUpdated computes
 * the value for the current car, SetBlueBar stores it as a fraction in _newAmount, and
 * SetYellowBar works from that and _oldAmount. The blue bar must therefore be set first. Both
 * steps call Init, so an update that arrives before Awake still finds the scale ready.
 */
#include "garage/GaragePanelSkillProgressBar.h"

#include "core/StatMaxima.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/math/Math.h"
#include "progress/PlayerStats.h"

void GaragePanelSkillProgressBar::Describe(TypeInfo<GaragePanelSkillProgressBar>& t) {
  DescribeGarageBar(t);
  t.Method("OnSkillLevelUpdated", &GaragePanelSkillProgressBar::OnSkillLevelUpdated);
}

template struct RegisteredType<GaragePanelSkillProgressBar>;

void GaragePanelSkillProgressBar::Awake() {
  Init();
  SetBarAmount(0);
  _oldAmount = _newAmount;
  SetYellowBar();
  // Both bars now stand at empty. An old amount of 1 keeps the yellow bar there on a first update
  // up to one half: at 0.3 it gets 2 * 0.3 - 1 = -0.4, which is clamped to 0.
  _oldAmount = 1.0f;
}

// The top of the scale: level 4 on car index 4, about 2508.24.
void GaragePanelSkillProgressBar::Init() {
  if (_isInit) return;
  TakeRects();
  CalculateMaxFillAmount(4, 4);
  _isInit = true;
}

void GaragePanelSkillProgressBar::TakeRects() {
  // A bar that is not set leaves a null rectangle, which PlaceAt skips.
  _blueBarRect = _blueBar ? _blueBar->GetComponent<RectTransform>() : nullptr;
  _yellowBarRect = _yellowBar ? _yellowBar->GetComponent<RectTransform>() : nullptr;
}

void GaragePanelSkillProgressBar::OnSkillLevelUpdated(int skillLevel) {
  SetBarAmount(CalculateSkillLevel(skillLevel, PlayerStats::CarSkinIndex()));
  SetYellowBar();
}

float GaragePanelSkillProgressBar::CalculateSkillLevel(int statLevel, int carIndex) {
  return StatMaxima::Maximum(statLevel, carIndex, StatMaxima::GaugeFlatEnd);
}

void GaragePanelSkillProgressBar::SetBarAmount(float amount) {
  Init();
  SetBlueBar(amount);
}

void GaragePanelSkillProgressBar::SetBlueBar(float amount) {
  _newAmount = amount / _maxFillAmount;
  PlaceAt(_blueBarRect.Get(), _minRectTransX, _maxRectTransX, _newAmount);
}

void GaragePanelSkillProgressBar::SetYellowBar() {
  Init();
  // The new amount plus the last gain: going from 0.3 to 0.4 puts the yellow bar at 0.5. The same
  // level reported twice has no gain, so the yellow bar then meets the blue one.
  const float t = 2.0f * _newAmount - _oldAmount;
  _oldAmount = _newAmount;
  PlaceAt(_yellowBarRect.Get(), _minRectTransX, _maxRectTransX, t);
}

void GaragePanelSkillProgressBar::PlaceAt(RectTransform* rect, float minX, float maxX, float t) {
  if (!rect) return;
  // Starting from the current position leaves y as it was.
  Vec2 p = rect->AnchoredPosition();
  p.x = Lerp(minX, maxX, t);  // Lerp clamps t to 0..1
  rect->SetAnchoredPosition(p);
}
