#include "tutorial/GetHitRaceTutorial.h"

#include <cmath>

#include "platform/scene/Find.h"
#include "platform/time/Time.h"
#include "player/CarHealth.h"
#include "player/CarPlayer.h"
#include "tutorial/TutorialCarAI.h"

GetHitRaceTutorial::GetHitRaceTutorial(CarPlayer* carPlayer, TweenScaleBlob* fireResistanceIcon,
                                       Color onHitColor, Color regularColor, UIImage* fill,
                                       GameObject* prompt)
    : _carPlayer(carPlayer),
      _fireResistanceIconToBlob(fireResistanceIcon),
      _onHitColor(onHitColor),
      _regularColor(regularColor),
      _fill(fill),
      _prompt(prompt) {}

bool GetHitRaceTutorial::StartCondition() const {
  return _carPlayer && (_carPlayer->IsHit() || _carPlayer->IsStartingRace());
}

bool GetHitRaceTutorial::EndCondition() const {
  return _gaveWay || (_canTransitionToNext && _shown >= kPromptSeconds);
}

void GetHitRaceTutorial::StartTutorial() {
  if (_carPlayer && _carPlayer->IsHit()) PointAtGauge(true);
}

void GetHitRaceTutorial::Tick() {
  if (_shown >= 0.0f) {
    _shown += Time::DeltaTime();
    return;
  }
  if (!_carPlayer) return;
  if (_carPlayer->IsHit()) {
    PointAtGauge(true);
    return;
  }
  // The wait counts while the race runs on the road.
  if (!_carPlayer->IsStartingRace() || _carPlayer->IsOnPitstop()) return;
  _waited += Time::DeltaTime();
  // A car knocked by another on its way is replaced by the next nearest.
  const bool calling = _calledCar && _calledCar->IsComing();
  if (!calling && (_waited >= kCallCarAfter || AheadOfTheField())) CallNearestCar();
  if (_waited >= kGiveUpAfter) PointAtGauge(false);
}

// Past every tutorial car untouched: none is left to meet on the way.
bool GetHitRaceTutorial::AheadOfTheField() const {
  const float at = _carPlayer->GetPointOnPath();
  bool any = false;
  for (TutorialCarAI* car : FindObjectsOfType<TutorialCarAI>()) {
    if (car->GetPointOnPath() > at - kPassedBy) return false;
    any = true;
  }
  return any;
}

// The car nearest along the road, ahead or behind, that is out on it.
void GetHitRaceTutorial::CallNearestCar() {
  TutorialCarAI* nearest = nullptr;
  float best = 0;
  const float at = _carPlayer->GetPointOnPath();
  for (TutorialCarAI* car : FindObjectsOfType<TutorialCarAI>()) {
    if (!car->Body() || !car->Body()->gameObject()->ActiveInHierarchy() || car->IsHit()) continue;
    const float d = std::fabs(car->GetPointOnPath() - at);
    if (!nearest || d < best) {
      nearest = car;
      best = d;
    }
  }
  if (!nearest) return;
  _calledCar = nearest;
  nearest->ComeTo(_carPlayer.Get());
}

void GetHitRaceTutorial::GiveWay() {
  const bool meeting =
      _shown < 0.0f && _calledCar && _calledCar->IsComing() && _carPlayer &&
      std::fabs(_calledCar->GetPointOnPath() - _carPlayer->GetPointOnPath()) < kNearlyThere;
  if (meeting) return;
  _gaveWay = true;
  if (_shown < 0.0f) BreakOutFire();  // into the pit lane unhit: the stop still has a fire
}

// The tutorial's hit is a hard one: a fire breaks out, for the pit stop to put out. A
// player who kept clear of every car gets the same fire when the step gives up on them,
// so that the first pit stop teaches the extinguisher whatever they did.
void GetHitRaceTutorial::BreakOutFire() {
  if (_carPlayer && _carPlayer->GetCarHealth())
    _carPlayer->GetCarHealth()->LowerFireHealthTo(kFireShare);
}

void GetHitRaceTutorial::PointAtGauge(bool hit) {
  _shown = 0.0f;
  _wasHit = hit;
  if (_calledCar && _calledCar->IsComing()) _calledCar->StopComing();
  BreakOutFire();
  if (_fireResistanceIconToBlob) {
    _fireResistanceIconToBlob->ScaleBlob([this] { _canTransitionToNext = true; });
  } else {
    _canTransitionToNext = true;  // nothing to pulse
  }
  if (_fill) _fill->SetColor(_onHitColor);
  if (_prompt) _prompt->SetActive(true);
}

void GetHitRaceTutorial::EndTutorial() {
  if (_calledCar && _calledCar->IsComing()) _calledCar->StopComing();
  if (_fill) _fill->SetColor(_regularColor);
  if (_prompt) _prompt->SetActive(false);
}
