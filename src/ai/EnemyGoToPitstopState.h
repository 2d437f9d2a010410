#pragma once
// A worn computer car in the pit zone: it slides toward the pit lane, held in its lane
// while a car is alongside on that side, until it reaches its pit box. In the lane it
// waits its turn: while another pitting car is close ahead it does not move on.
#include <functional>

#include "core/IState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "race/PathFollowerController.h"

class HorizontalCarAIController;

class EnemyGoToPitstopState final : public IState {
 public:
  /// `carAhead` tells whether another pitting car stands too close ahead (none: never).
  EnemyGoToPitstopState(HorizontalCarAIController* horizontalCarAiController, Rigidbody* rb,
                        PathFollowerController* pathFollowerController,
                        std::function<bool()> carAhead = {});

  void OnEnter() override;
  void Tick() override;
  void OnExit() override;

  /// The body is in its pit box.
  bool ArrivedAtPitstop() const;

 private:
  HorizontalCarAIController* _horizontalCarAiController;
  PathFollowerController* _pathFollowerController;
  Ref<Rigidbody> _rb;
  std::function<bool()> _carAhead;
};
