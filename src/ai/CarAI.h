#pragma once
// A computer-driven race car. It follows the track path by itself, its steering swerves
// around slower cars, and its state machine runs the start, the hit reactions, its own
// pit stops and the roll-out after the race distance. Each frame it wears its damage
// model by the distance driven; a worn car drives into the pit lane at the next pit zone.
#include <memory>
#include <vector>

#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "progress/CarSkin.h"
#include "progress/CarStats.h"
#include "race/RaceCar.h"

class CarAIHealth;
class EnemyFinishRaceState;
class EnemyGoToPitstopState;
class EnemyHItState;
class EnemyStayOnPitstopState;
class FinishLine;
class GoFromPitstopState;
class HorizontalCarAIController;
class MoveOnTrackState;
class PathFollowerController;
class PitstopEnterController;
class PlaceTracker;
class RotateToForwardState;
class StopState;

class CarAI : public RaceCar {
 public:
  CarAI();
  ~CarAI() override;

  // ICar / IHitCar
  /// `pos.x` is the grid slot across the road, `pos.z` the row's path distance.
  void SetCarPosition(Vec3 pos) override;
  /// Puts on a body, builds the car and its state machine, and activates the car.
  void InitCar() override;
  void StartRace() override { _isStartingRace = true; }
  /// A computer car is never handed over to the pit-stop scene.
  bool IsOnPitstop() const override { return false; }
  /// Ignored while the body is in the pit lane.
  void GetHit(Vec3 hitVector) override;
  void GetUnhit() override { _isHit = false; }

  /// The player's race is over: the car brakes to a stop, whatever it was doing.
  void OnRaceFinished();

  bool IsStartingRace() const { return _isStartingRace; }
  bool IsRaceFinished() const { return _isRaceFinished; }
  bool IsInPitstopZone() const { return _isInPitstopZone; }
  /// Pit stops completed: stood the full time in the box and left it repaired.
  int PitStopCount() const { return _pitStopCount; }
  /// A computer car's levels, drawn at random up to the player's own, and its body
  /// index from the races the player has finished.
  static CarStats DrawCarStats();
  /// The pit-stop time in seconds from the body's base time and the car's level.
  float PitStopDuration() const;

  const CarStats& GetCarStats() const { return _carStats; }
  const AssetRef<CarSkin>& GetCarSkin() const { return _carSkin; }
  CarAIHealth* GetCarAIHealth() const { return _carAIHealth.Get(); }
  HorizontalCarAIController* GetHorizontalCarAIController() const {
    return _horizontalCarAIController;
  }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static void Describe(TypeInfo<CarAI>& t);

 private:
  void SetSkin();
  void InitializeCar();
  void InitializeStateMachine();
  void SubscribeRaceEvents();
  void SetPitstopHorizontal(bool value);
  void SwitchPlayerOnPitstop(bool value);
  bool IsPastRaceDistance() const;
  void UpdateBodyLayer();

  // Set in the scene.
  AssetRef<CarSkin> _defaultCarSkin;  // when the catalogue yields none
  Ref<Transform> _raycastOrigin;
  Ref<Transform> _rightBoundRayCastOrigin;
  Ref<Transform> _leftBoundRayCastOrigin;
  std::vector<Ref<Transform>> _sideRayOrigins;  // at least three
  LayerMask _carLayer;                          // the cars' layers, for the probes
  // The body's layer while the car stands in its pit box (none: it keeps its own). Cars
  // in the box are out of the fight, so that layer need not meet itself: a crowded pit
  // lane, where every car stops at the same spot, then costs no contacts among them.
  LayerMask _pitBoxLayer;
  Ref<PitstopEnterController> _pitstopController;  // may be absent: the car never pits

  // Made at initialisation.
  float _minDistanceBetweenCars = 3;  // units, reach of the forward probes
  Ref<CarAIHealth> _carAIHealth;
  AssetRef<CarSkin> _carSkin;
  CarStats _carStats;
  bool _isStartingRace = false;
  bool _isRaceFinished = false;
  bool _isPlayerOnPitstop = false;
  bool _isInPitstopZone = false;
  HorizontalCarAIController* _horizontalCarAIController = nullptr;
  Ref<FinishLine> _finishLine;
  Ref<PlaceTracker> _placeTracker;

  std::unique_ptr<HorizontalCarAIController> _aiController;  // owns _inputController
  std::unique_ptr<MoveOnTrackState> _moveOnTrackState;
  std::unique_ptr<EnemyHItState> _hitState;
  std::unique_ptr<StopState> _stopState;
  std::unique_ptr<RotateToForwardState> _rotateToForwardState;
  std::unique_ptr<EnemyGoToPitstopState> _goToPitstopState;
  std::unique_ptr<EnemyStayOnPitstopState> _stayOnPitstopState;
  std::unique_ptr<GoFromPitstopState> _goFromPitstopState;
  std::unique_ptr<EnemyFinishRaceState> _finishRaceState;
  int _pitStopCount = 0;
  int _bodyLayer = -1;  // the body's own layer while it has the pit box's; else -1

  Subscription _raceFinishedSub;
  Subscription _playerPitstopSub;
  Subscription _pitstopZoneSub;
};
