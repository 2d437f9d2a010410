#pragma once
// A tutorial car knocked by another: it slows and spins as any knocked car does. Before
// the car is released there is no sideways push. The car's hit flag stays set into the
// turn-back state, whose exit clears it.
#include "ai/KnockedCarState.h"

class TutorialCarAI;

class TutorialEnemyHitState final : public KnockedCarState {
 public:
  TutorialEnemyHitState(Rigidbody* rb, BoxCollider* collider,
                        PathFollowerController* pathFollowerController, TutorialCarAI* carAI,
                        IInputController* inputController);

  void Tick() override;

 private:
  TutorialCarAI* _carAI;
};
