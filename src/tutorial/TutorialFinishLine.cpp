#include "tutorial/TutorialFinishLine.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"
#include "race/FinishLine.h"

namespace {
// The body and the pit sensor of one car touch the line a few units apart: one pass.
constexpr float kOnePass = 20.0f;  // path units
}  // namespace

void TutorialFinishLine::Describe(TypeInfo<TutorialFinishLine>& t) {
  t.Field("_onRaceFinished", &TutorialFinishLine::_onRaceFinished);
  t.Field("_lapCount", &TutorialFinishLine::_lapCount, FieldRange::Between(1, 99));
  t.Field("_pathLength", &TutorialFinishLine::_pathLength);
}

template struct RegisteredType<TutorialFinishLine>;

void TutorialFinishLine::Awake() {
  if (_instance && _instance.Get() != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  _instance = this;
}

void TutorialFinishLine::OnTriggerEnter(Collider* other) {
  if (_isFinishAnnounced || !other || Instance() != this) return;
  const CarPlayer* player = other->gameObject()->GetComponentInParent<CarPlayer>();
  if (!player || player->IsOnPitstop()) return;
  const float point = player->GetPointOnPath();
  if (_lapsFinished > 0 && point - _lastCrossingPoint < kOnePass) return;
  _lastCrossingPoint = point;
  ++_lapsFinished;
  // The start crossing never ends the race, nor does any before the pit stop.
  if (_lapsFinished <= 1 || !PlayerStats::HasBeenToPitstop()) return;
  _isFinishAnnounced = true;
  FinishLine::RaceFinished.Invoke();
  _onRaceFinished.Invoke();
  PlayerStats::SetFinishedRaceCount(PlayerStats::FinishedRaceCount() + 1);
  PlayerStats::SetHasFinishedTutorialRace(true);
}
