#pragma once
// A tutorial car knocked by another: it slows and, from a side blow, spins until the spin
// dies out. Before the car is released there is no sideways push. The car's hit flag
// stays set into the turn-back state, whose exit clears it.
#include "core/IInputController.h"
#include "core/IState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "race/PathFollowerController.h"

class TutorialCarAI;

class TutorialEnemyHitState final : public IState {
 public:
  TutorialEnemyHitState(Rigidbody* rb, BoxCollider* collider,
                        PathFollowerController* pathFollowerController, TutorialCarAI* carAI,
                        IInputController* inputController);

  void OnEnter() override;
  void Tick() override;
  void OnExit() override;

  bool IsHitTimeOver() const;
  float HitDuration() const { return _hitDuration; }

 private:
  TutorialCarAI* _carAI;
  Ref<Rigidbody> _rb;
  Ref<BoxCollider> _collider;  // the body's box, a trigger while the car spins
  PathFollowerController* _pathFollowerController;
  float _hitDuration = 0.5f;    // seconds
  float _hitTime = 0;           // game time at entry, seconds
  float _critDotValue = 0.85f;  // |forward . hit| above this only slows the car
  float _angularDrag = 0;       // the body's own, restored on exit
  IInputController* _inputController;
};
