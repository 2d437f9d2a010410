#pragma once
// A computer-driven car knocked by another: it slows (the more, the more the blow runs
// along its axis); a side blow also spins it, the physics world turning the body until
// the spin dies out. The race's and the tutorial's hit states add what they do each frame
// and on the way out.
#include "core/IInputController.h"
#include "core/IState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "race/PathFollowerController.h"

class RaceCar;

class KnockedCarState : public IState {
 public:
  void OnEnter() override;
  void OnExit() override;

  bool IsHitTimeOver() const;
  float HitDuration() const { return _hitDuration; }

 protected:
  KnockedCarState(Rigidbody* rb, BoxCollider* collider,
                  PathFollowerController* pathFollowerController, const RaceCar* car,
                  IInputController* inputController);

  /// Advances the car along the path: first thing every frame of a hit.
  void Coast();
  /// Lets the spin die out: last thing every frame of a hit.
  void DampSpin();

  PathFollowerController* _pathFollowerController;
  IInputController* _inputController;

 private:
  const RaceCar* _car;
  Ref<Rigidbody> _rb;
  Ref<BoxCollider> _collider;   // the body's box, a trigger while the car spins
  float _hitDuration = 0.5f;    // seconds
  float _hitTime = 0;           // game time at entry, seconds
  float _critDotValue = 0.85f;  // |forward . hit| above this only slows the car
  float _angularDrag = 0;       // the body's own, restored on exit
};
