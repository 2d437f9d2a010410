#include "tutorial/PitstopTutorialPanel.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

void PitstopTutorialPanel::Describe(TypeInfo<PitstopTutorialPanel>& t) {
  t.Field("_inputDelayTime", &PitstopTutorialPanel::_inputDelayTime);
  t.Method("Open", &PitstopTutorialPanel::Open);
}

template struct RegisteredType<PitstopTutorialPanel>;

bool PitstopTutorialPanel::CanBeOpen(float timeBetween) const {
  return _cardClosedTime + timeBetween < Time::GameTime();
}

void PitstopTutorialPanel::Open() {
  if (!gameObject()->ActiveInHierarchy()) gameObject()->SetActive(true);
}

// Real time: the card stops the game clock.
void PitstopTutorialPanel::OnEnable() {
  _cardOpenTime = Time::RealTime();
  Time::SetTimeScale(0.0f);
}

// A card hidden some other way (its scene unloaded, the race tutorial taking it away)
// gives the game its time back too, so nothing stays frozen.
void PitstopTutorialPanel::OnDisable() {
  _cardClosedTime = Time::GameTime();
  Time::SetTimeScale(1.0f);
}

void PitstopTutorialPanel::OnPointerClick(const PointerEventData& /*data*/) {
  if (_cardOpenTime + _inputDelayTime >= Time::RealTime()) return;
  gameObject()->SetActive(false);  // which gives the game its time back
}
