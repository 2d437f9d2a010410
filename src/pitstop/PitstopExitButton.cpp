/*
 * Compares each frame whether the card should invite the driver with whether it is hidden, and
 * starts a slide only when the two disagree. The zone sensor's event and the scene flow's calls
 * only store flags for that check.
 */
#include "pitstop/PitstopExitButton.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "progress/PlayerStats.h"

void PitstopExitButton::Describe(TypeInfo<PitstopExitButton>& t) {
  t.Field("_pitstopController", &PitstopExitButton::_pitstopController);
  t.Method("OnPitstopEnter", &PitstopExitButton::OnPitstopEnter);
  t.Method("OnPitstopExit", &PitstopExitButton::OnPitstopExit);
}

template struct RegisteredType<PitstopExitButton>;

void PitstopExitButton::Awake() {
  _card = GetComponent<TweenCard>();
  // Held until destruction, not just while enabled, so the zone flag stays current.
  if (_pitstopController)
    _zoneEntered = _pitstopController->PitstopZoneEntered.Subscribe(
        [this](bool isNear) { SetNearPitstopZone(isNear); });
}

void PitstopExitButton::OnDestroy() { _zoneEntered.Reset(); }

// As `_hidden` starts false, the first frame slides the card out unless it should stay.
void PitstopExitButton::Update() {
  const bool needs = PlayerStats::NeedsRepair();
  const bool invited = needs && _isInPitstopZone && !_isOnPitstop;
  if (invited && _hidden) {
    if (_card) _card->CardIn();
    _hidden = false;
  } else if (_hidden || invited) {
    // The card is already where it belongs, so no slide is restarted.
    return;
  } else {
    if (_card) _card->CardOut();
    _hidden = true;
  }
}
