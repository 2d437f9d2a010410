#pragma once
// A scripted car of the tutorial race: it drives straight along the path at its template's
// speed and never pits; it is hidden and waits while the player is in the pit stop, and
// falls back once when the player first takes the lead. Released by the race tutorial,
// it takes a computer car's speed spread and steering and races like one.
#include <memory>
#include <vector>

#include "ai/CarAIHealth.h"
#include "core/NullController.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/physics/LayerMask.h"
#include "progress/CarSkin.h"
#include "progress/CarStats.h"
#include "race/RaceCar.h"
#include "tutorial/ITutorialCarAI.h"
#include "tutorial/SwitchableController.h"

class HorizontalCarAIController;
class MoveOnTrackState;
class PitstopEnterController;
class RotateToForwardState;
class StopState;
class TutorialEnemyHitState;

class TutorialCarAI : public RaceCar, public ITutorialCarAI {
 public:
  TutorialCarAI();
  ~TutorialCarAI() override;

  // ICar / IHitCar
  /// `pos.x` is the grid slot across the road, `pos.z` the row's path distance.
  void SetCarPosition(Vec3 pos) override;
  /// Puts on a body, builds the car and its state machine, and activates the car.
  void InitCar() override;
  void StartRace() override { _isStartingRace = true; }
  bool IsOnPitstop() const override { return false; }
  /// Ignored while the released car steers through the pit zone.
  void GetHit(Vec3 hitVector) override;
  void GetUnhit() override { _isHit = false; }

  void SwitchInputController() override;
  /// The player's race is over: the car brakes to a stop.
  void OnRaceFinished();

  bool IsStartingRace() const { return _isStartingRace; }
  bool IsRaceFinished() const { return _isRaceFinished; }
  bool IsPlayerOnPitstop() const { return _isPlayerOnPitstop; }
  /// The car has fallen back once for the player's lead.
  bool HasStopped() const { return _hasStopped; }
  /// The base path speed, units per second.
  float Speed() const { return _speed; }
  /// The computer steering, once released; null before.
  HorizontalCarAIController* GetHorizontalCarAIController() const {
    return _horizontalCarAIController;
  }
  CarAIHealth* GetCarAIHealth() const { return _carAIHealth.Get(); }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(TypeInfo<TutorialCarAI>& t);

 private:
  void InitializeCar();
  void InitializeStateMachine();
  void SubscribeRaceEvents();
  void SetPitstopHorizontal(bool value);
  void SwitchPlayerOnPitstop(bool value);
  void OnPlaceUpdated(int place);

  // Set in the scene.
  AssetRef<CarSkin> _defaultCarSkin;  // when the catalogue yields none
  Ref<Transform> _raycastOrigin;
  Ref<Transform> _rightBoundRayCastOrigin;
  Ref<Transform> _leftBoundRayCastOrigin;
  std::vector<Ref<Transform>> _sideRayOrigins;     // at least three
  LayerMask _carLayer;                             // the cars' layers, for the probes
  Ref<PitstopEnterController> _pitstopController;  // may be absent
  float _minDistanceBetweenCars = 3;               // units, reach of the forward probes

  // Made at initialisation.
  Ref<CarAIHealth> _carAIHealth;
  AssetRef<CarSkin> _carSkin;
  CarStats _carStats;
  bool _isStartingRace = false;
  bool _isRaceFinished = false;
  bool _isPlayerOnPitstop = false;
  bool _isInPitstopZone = false;
  HorizontalCarAIController* _horizontalCarAIController = nullptr;
  float _speed = 0;          // units per second
  bool _hasStopped = false;  // fell back once for the player's lead

  NullController _nullController;  // drives straight until released
  SwitchableController _steering;  // what the states drive
  std::unique_ptr<HorizontalCarAIController> _aiController;
  std::unique_ptr<MoveOnTrackState> _moveOnTrackState;
  std::unique_ptr<TutorialEnemyHitState> _hitState;
  std::unique_ptr<StopState> _stopState;
  std::unique_ptr<RotateToForwardState> _rotateToForwardState;

  Subscription _raceFinishedSub;
  Subscription _playerPitstopSub;
  Subscription _pitstopZoneSub;
  Subscription _placeUpdatedSub;
};
