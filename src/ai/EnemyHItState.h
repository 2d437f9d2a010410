#pragma once
// A computer car knocked by another: it slows and spins as any knocked car does, and is
// pushed sideways away from the hitter.
#include "ai/KnockedCarState.h"

class CarAI;
class HorizontalCarAIController;

class EnemyHItState final : public KnockedCarState {
 public:
  EnemyHItState(Rigidbody* rb, BoxCollider* collider,
                PathFollowerController* pathFollowerController, CarAI* carAI,
                IInputController* inputController);

  void Tick() override;
  void OnExit() override;

 private:
  CarAI* _carAI;
  HorizontalCarAIController* _horizontalAiController;
};
