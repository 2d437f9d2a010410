#pragma once
// A computer car knocked by another: it slows (the more, the more the blow runs along
// its axis) and is pushed sideways away from the hitter; a side blow also spins it, the
// physics world turning the body until the spin dies out.
#include "core/IInputController.h"
#include "core/IState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "race/PathFollowerController.h"

class CarAI;
class HorizontalCarAIController;

class EnemyHItState final : public IState {
 public:
  EnemyHItState(Rigidbody* rb, BoxCollider* collider,
                PathFollowerController* pathFollowerController, CarAI* carAI,
                IInputController* inputController);

  void OnEnter() override;
  void Tick() override;
  void OnExit() override;

  bool IsHitTimeOver() const;
  float HitDuration() const { return _hitDuration; }

 private:
  CarAI* _carAI;
  Ref<Rigidbody> _rb;
  Ref<BoxCollider> _collider;  // the body's box, a trigger while the car spins
  PathFollowerController* _pathFollowerController;
  float _hitDuration = 0.5f;    // seconds
  float _hitTime = 0;           // game time at entry, seconds
  float _critDotValue = 0.85f;  // |forward . hit| above this only slows the car
  float _angularDrag = 0;       // the body's own, restored on exit
  IInputController* _inputController;
  HorizontalCarAIController* _horizontalAiController;
};
