#include "tutorial/TutorialEnemyHitState.h"

#include "ai/HorizontalCarAIController.h"
#include "tutorial/TutorialCarAI.h"

TutorialEnemyHitState::TutorialEnemyHitState(Rigidbody* rb, BoxCollider* collider,
                                             PathFollowerController* pathFollowerController,
                                             TutorialCarAI* carAI,
                                             IInputController* inputController)
    : KnockedCarState(rb, collider, pathFollowerController, carAI, inputController),
      _carAI(carAI) {}

void TutorialEnemyHitState::Tick() {
  Coast();
  // A released car is pushed away from the hitter as the computer cars are; before that
  // the car only drives straight.
  HorizontalCarAIController* steering = _carAI ? _carAI->GetHorizontalCarAIController() : nullptr;
  if (steering) {
    steering->HandleMovementNoRotation(_carAI->HitVector().x * 0.5f);
  } else if (_inputController) {
    _inputController->HandleMovement();
  }
  DampSpin();
}
