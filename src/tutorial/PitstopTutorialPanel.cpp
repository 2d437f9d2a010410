#include "tutorial/PitstopTutorialPanel.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

void PitstopTutorialPanel::Describe(TypeInfo<PitstopTutorialPanel>& t) {
  t.Field("_inputDelayTime", &PitstopTutorialPanel::_inputDelayTime);
}

bool PitstopTutorialPanel::CanBeOpen(float timeBetween) const {
  return _cardClosedTime + timeBetween < static_cast<float>(Time::GameTime());
}

// Real time: the delay runs while the game is paused.
void PitstopTutorialPanel::OnEnable() {
  _cardOpenTime = static_cast<float>(Time::RealTime());
  Time::SetTimeScale(0.0f);
}

void PitstopTutorialPanel::OnDisable() {
  _cardClosedTime = static_cast<float>(Time::GameTime());
  Time::SetTimeScale(1.0f);
}

// A tap too soon after the card came up is taken for the end of the steering drag.
void PitstopTutorialPanel::OnPointerClick(const PointerEventData&) {
  if (_cardOpenTime + _inputDelayTime >= static_cast<float>(Time::RealTime())) return;
  Time::SetTimeScale(1.0f);
  gameObject()->SetActive(false);
}
