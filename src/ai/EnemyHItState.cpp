/*
 * Adds a sideways push to the shared knocked-car behaviour, between its coasting and spin damping;
 * the push is skipped if the input controller is not a HorizontalCarAIController.
 */
#include "ai/EnemyHItState.h"

#include "ai/CarAI.h"
#include "ai/HorizontalCarAIController.h"

EnemyHItState::EnemyHItState(Rigidbody* rb, BoxCollider* collider,
                             PathFollowerController* pathFollowerController, CarAI* carAI,
                             IInputController* inputController)
    : KnockedCarState(rb, collider, pathFollowerController, carAI, inputController),
      _carAI(carAI),
      _horizontalAiController(dynamic_cast<HorizontalCarAIController*>(inputController)) {}

void EnemyHItState::Tick() {
  Coast();
  // Half the hit's x is the steering target: a hit of 0.8 steers toward 0.4, approached gradually.
  if (_horizontalAiController && _carAI)
    _horizontalAiController->HandleMovementNoRotation(_carAI->HitVector().x * 0.5f);
  DampSpin();
}

void EnemyHItState::OnExit() {
  KnockedCarState::OnExit();
  if (_carAI) _carAI->GetUnhit();
}
