#pragma once
// A computer car past the race distance rolls on a little, the further the better its
// place, still swerving around cars ahead, and then stops.
#include "core/ICar.h"
#include "core/IState.h"
#include "platform/scene/Object.h"
#include "race/PathFollowerController.h"
#include "race/PlaceTracker.h"

class HorizontalCarAIController;

class EnemyFinishRaceState final : public IState {
 public:
  /// `placeTracker` may be null: the scene's tracker is taken on entry.
  EnemyFinishRaceState(PlaceTracker* placeTracker,
                       HorizontalCarAIController* horizontalAiController,
                       PathFollowerController* pathFollowerController, ICar* car);

  void OnEnter() override;
  void Tick() override;
  void OnExit() override {}

  bool IsAtTargetDistance() const;
  float TargetDistance() const { return _targetDistance; }

 private:
  Ref<PlaceTracker> _placeTracker;
  HorizontalCarAIController* _horizontalAiController;
  PathFollowerController* _pathFollowerController;
  ICar* _car;
  float _targetDistance = 0;  // path units
};
