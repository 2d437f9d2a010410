#pragma once
// A worn computer car in the pit zone: it slides toward the pit lane, held in its lane
// while a car is alongside on that side, until it reaches its pit box.
#include "core/IState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "race/PathFollowerController.h"

class HorizontalCarAIController;

class EnemyGoToPitstopState final : public IState {
 public:
  EnemyGoToPitstopState(HorizontalCarAIController* horizontalCarAiController, Rigidbody* rb,
                        PathFollowerController* pathFollowerController);

  void OnEnter() override;
  void Tick() override;
  void OnExit() override;

  /// The body is in its pit box.
  bool ArrivedAtPitstop() const;

 private:
  HorizontalCarAIController* _horizontalCarAiController;
  PathFollowerController* _pathFollowerController;
  Ref<Rigidbody> _rb;
};
