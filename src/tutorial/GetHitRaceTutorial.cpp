/*
 * Colours the gauge and starts the icon's pulse together; the pulse's callback sets the flag that
 * ends the step.
 */
#include "tutorial/GetHitRaceTutorial.h"

#include "player/CarPlayer.h"

GetHitRaceTutorial::GetHitRaceTutorial(CarPlayer* carPlayer, TweenScaleBlob* fireResistanceIcon,
                                       Color onHitColor, Color regularColor, UIImage* fill)
    : _carPlayer(carPlayer),
      _fireResistanceIconToBlob(fireResistanceIcon),
      _onHitColor(onHitColor),
      _regularColor(regularColor),
      _fill(fill) {}

bool GetHitRaceTutorial::StartCondition() const { return _carPlayer && _carPlayer->IsHit(); }

void GetHitRaceTutorial::StartTutorial() {
  if (_fireResistanceIconToBlob) {
    _fireResistanceIconToBlob->ScaleBlob([this] { _canTransitionToNext = true; });
  } else {
    _canTransitionToNext = true;  // nothing to pulse: the step is over at once
  }
  // Without an icon the flag is already true here, so the hit colour lasts only until the
  // controller's next Update.
  if (_fill) _fill->SetColor(_onHitColor);
}

void GetHitRaceTutorial::EndTutorial() {
  if (_fill) _fill->SetColor(_regularColor);
}
