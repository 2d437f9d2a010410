#pragma once
// A worn computer car in the pit zone: it slides toward the pit lane, held in its lane
// while a car is alongside on that side, until it reaches its pit box. In the lane it
// keeps clear of the other pitting cars: it does not move on while one is close ahead,
// nor slide deeper into the lane beside one that is deeper already.
#include <functional>

#include "core/IState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "race/PathFollowerController.h"

class HorizontalCarAIController;

/// The other pitting cars as one car in the pit lane sees them.
struct PitLaneTraffic {
  bool carAhead = false;      // one too close ahead along the lane: wait
  bool carAlongside = false;  // one beside, deeper in the lane: stay out of it
};

class EnemyGoToPitstopState final : public IState {
 public:
  /// `traffic` reads the other pitting cars while this one is in the lane (none: no
  /// other car ever counts).
  EnemyGoToPitstopState(HorizontalCarAIController* horizontalCarAiController, Rigidbody* rb,
                        PathFollowerController* pathFollowerController,
                        std::function<PitLaneTraffic()> traffic = {});

  void OnEnter() override;
  void Tick() override;
  void OnExit() override;

  /// The body is in its pit box.
  bool ArrivedAtPitstop() const;

 private:
  HorizontalCarAIController* _horizontalCarAiController;
  PathFollowerController* _pathFollowerController;
  Ref<Rigidbody> _rb;
  std::function<PitLaneTraffic()> _traffic;
};
