/*
 * Fixes a roll-out target once on entry, from the car's path distance and its place, then keeps
 * driving the path follower and the cruise steering each tick. The state does not stop the car
 * itself; IsAtTargetDistance only reports that the target is reached.
 */
#include "ai/EnemyFinishRaceState.h"

#include "ai/HorizontalCarAIController.h"

EnemyFinishRaceState::EnemyFinishRaceState(PlaceTracker* placeTracker,
                                           HorizontalCarAIController* horizontalAiController,
                                           PathFollowerController* pathFollowerController,
                                           ICar* car)
    : _placeTracker(placeTracker),
      _horizontalAiController(horizontalAiController),
      _pathFollowerController(pathFollowerController),
      _car(car) {}

// The leader rolls 2 × (n − 1) units on, the last car stops at once.
void EnemyFinishRaceState::OnEnter() {
  if (!_placeTracker) _placeTracker = PlaceTracker::Instance();
  if (!_car) return;
  _targetDistance = _car->GetPointOnPath();
  // Without a tracker the target stays at the current distance, so the roll-out counts as done at
  // once.
  if (!_placeTracker) return;
  const int n = _placeTracker->GetPlaceCount();
  const int p = _placeTracker->GetPlace(_car);
  // With 6 cars, the third gets 2 * (6 - 3) = 6 path units.
  _targetDistance += static_cast<float>(2 * (n - p));
}

void EnemyFinishRaceState::Tick() {
  if (_pathFollowerController) _pathFollowerController->Tick();
  if (_horizontalAiController) _horizontalAiController->HandleMovement();
}

bool EnemyFinishRaceState::IsAtTargetDistance() const {
  return !_car || _car->GetPointOnPath() >= _targetDistance;
}
