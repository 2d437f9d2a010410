/*
 * Ends the race from a trigger contact once the player's path distance reaches the race length.
 * The length has to be set beforehand: at its initial 0, a first touch at distance 0 would already
 * pass.
 */
#include "race/FinishLine.h"

#include "core/ICar.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "progress/PlayerStats.h"

void FinishLine::Describe(TypeInfo<FinishLine>& t) {
  t.Field("_onRaceFinished", &FinishLine::_onRaceFinished);
  t.Field("_lapCount", &FinishLine::_lapCount, FieldRange::Between(1, 99));
  t.Field("_pathLength", &FinishLine::_pathLength);
  t.Method("RaiseRaceFinishedEvent", &FinishLine::RaiseRaceFinishedEvent);
}

template struct RegisteredType<FinishLine>;

void FinishLine::Awake() {
  // A reference emptied with an earlier scene lets the new line take over; a second live one
  // destroys its object.
  if (_instance && _instance.Get() != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  _instance = this;
}

void FinishLine::OnTriggerEnter(Collider* other) {
  if (_isFinishAnnounced || !other || Instance() != this) return;
  // Only the player's car finishes here; computer cars never do.
  const ICar* car = other->gameObject()->GetComponentInParent<ICar>();
  if (!car || !car->IsPlayer() || car->IsOnPitstop()) return;
  // With a length of 1200, touching at 800 returns and 1200 finishes.
  if (car->GetPointOnPath() < _pathLength) return;  // an earlier lap
  // Set before the events, so a listener that leads back here cannot finish twice.
  _isFinishAnnounced = true;
  RaceFinished.Invoke();
  _onRaceFinished.Invoke();
  PlayerStats::SetFinishedRaceCount(PlayerStats::FinishedRaceCount() + 1);
}
