#pragma once
// A computer car leaving its pit box: at half its default speed it steers back out
// toward the road, held in the lane while a car is alongside.
#include "core/IState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "race/PathFollowerController.h"

#include "core/IPitLaneSteering.h"

class GoFromPitstopState final : public IState {
 public:
  GoFromPitstopState(IPitLaneSteering* horizontalCarAiController,
                     PathFollowerController* pathFollowerController, Rigidbody* rb);

  void OnEnter() override;
  void Tick() override;
  void OnExit() override;

  /// The body is back near the road.
  bool LeftPitstop() const;

 private:
  IPitLaneSteering* _horizontalCarAiController;
  PathFollowerController* _pathFollowerController;
  Ref<Rigidbody> _rb;
  float _defaultSpeed = 0;  // units per second, restored on exit
  float _slowSpeed = 0;     // units per second while leaving
};
