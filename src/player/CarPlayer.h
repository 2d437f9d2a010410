#pragma once
// The player's race car. It follows the track path by itself while the player steers it
// sideways; its state machine runs the start, driving, hit reactions, the pit-lane
// approach and the stop after the finish. Each frame it wears its damage model by the
// distance driven and decides whether it may turn into the pit lane.
#include <memory>
#include <vector>

#include "core/IHitDetector.h"
#include "core/IPitstopLoader.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "progress/CarSkin.h"
#include "race/RaceCar.h"

class CameraTargetController;
class CarHealth;
class FollowLerp;
class GoToPitstopState;
class HitFlasher;
class HorizontalCarPlayerController;
class MoveOnTrackState;
class PathFollowerController;
class PitstopEnterController;
class PlaceTracker;
class PlayerHitState;
class RotateToForwardState;
class StopState;

class CarPlayer : public RaceCar {
 public:
  CarPlayer();
  ~CarPlayer() override;

  /// True when the car goes into the pit stop, false when it comes back.
  static inline Event<bool> OnPistopSwitched;
  /// The player's car turned into the pit lane (its approach to the pit box began).
  static inline Event<> OnPitLaneEntered;
  /// True when the car is hit, false once it has turned straight again.
  Event<bool> HitStateChanged;

  // ICar / IHitCar
  /// Starts on the road's centre line at the path distance `pos.z`.
  void SetCarPosition(Vec3 pos) override;
  /// Puts on the body, builds the car and its state machine, and activates the car.
  void InitCar() override;
  void StartRace() override { _isRaceStarting = true; }
  bool IsOnPitstop() const override { return _isOnPitstop; }
  bool IsPlayer() const override { return true; }
  void GetHit(Vec3 hitVector) override;
  void GetUnhit() override;

  /// Hits a computer car the player's car touched, pushing it away from the player.
  void HitCar(IHitCar* carHit);
  /// The hand-over to the pit stop, at the end of the pit-lane approach.
  void GoToPitstop();
  /// Back from the pit stop: repaired, released to drive on from the pit box.
  void ReturnFromPitStop();
  /// Puts the car on the centre line 20 units behind the rearmost car (or behind itself)
  /// and refreshes the places. Unused by the race itself; for scenes that want a rejoin.
  void PlaceBehindLastCar();

  bool IsStartingRace() const { return _isRaceStarting; }
  bool IsRaceFinished() const { return _isRaceFinished; }
  bool CanPitstop() const { return _canPitstop; }
  bool IsInPitstopZone() const { return _isInPitstopZone; }
  float Speed() const { return _speed; }

  HorizontalCarPlayerController* PlayerInputController() const {
    return _playerInputController.get();
  }
  CarHealth* GetCarHealth() const { return _carHealth.Get(); }
  CameraTargetController* CamTargetController() const { return _camTargetController.get(); }
  const AssetRef<CarSkin>& GetCarSkin() const { return _carSkin; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static void Describe(TypeInfo<CarPlayer>& t);

 private:
  void SetCarSkin();
  void InitializeCar();
  void InitializeStateMachine();
  void Subscribe();
  void Unsubscribe();
  void OnPitstopZoneEntered(bool isInZone);
  void OnRaceFinished();

  // Set in the scene.
  Ref<IPitstopLoader> _sceneLoader;
  Ref<PitstopEnterController> _pitstopController;  // may be absent
  AssetRef<CarSkin> _carSkin;                      // the body when the catalogue has no model
  Ref<HitFlasher> _flasher;                        // may be absent
  float _speedMultiplier = 1;                      // factor on the tuning speed
  Ref<FollowLerp> _camFollower;
  Ref<Transform> _cameraFollowTarget;
  Ref<PlaceTracker> _placeTracker;

  // Made at initialisation.
  float _speed = 0;  // units per second
  std::unique_ptr<HorizontalCarPlayerController> _playerInputController;
  Ref<CarHealth> _carHealth;
  Ref<IHitDetector> _hitDetector;
  std::unique_ptr<CameraTargetController> _camTargetController;

  std::unique_ptr<MoveOnTrackState> _moveOnTrackState;
  std::unique_ptr<PlayerHitState> _hitState;
  std::unique_ptr<StopState> _stopState;
  std::unique_ptr<GoToPitstopState> _goToPitstopState;
  std::unique_ptr<RotateToForwardState> _rotateToForwardState;

  bool _isRaceStarting = false;
  bool _isRaceFinished = false;
  bool _isInPitstopZone = false;
  bool _isOnPitstop = false;
  bool _canPitstop = false;

  Subscription _raceFinishedSub;
  Subscription _pitstopZoneSub;
};
