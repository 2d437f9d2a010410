/*
 * Runs the player's car through a race. InitCar builds the skin, follower, steering, damage and
 * state machine; until the follower and machine exist, Update does nothing. Afterwards events and
 * Update only set flags such as _isHit, _canPitstop and _isOnPitstop, and the machine's
 * transitions read them to choose the state. A pit stop is a round trip: GoToPitstop publishes the
 * damage and loads the stop, and ReturnFromPitStop takes the repaired values back.
 */
#include "player/CarPlayer.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Find.h"
#include "player/CameraTargetController.h"
#include "player/CarHealth.h"
#include "player/FollowLerp.h"
#include "player/GoToPitstopState.h"
#include "player/HitFlasher.h"
#include "player/HorizontalCarPlayerController.h"
#include "player/PlayerHitState.h"
#include "progress/CarSkinManager.h"
#include "progress/CarStats.h"
#include "progress/PlayerStats.h"
#include "race/FinishLine.h"
#include "race/MoveOnTrackState.h"
#include "race/PathFollowerController.h"
#include "race/PitstopEnterController.h"
#include "race/PlaceTracker.h"
#include "race/RotateToForwardState.h"
#include "race/StopState.h"

namespace {
constexpr float kRejoinGap = 20.0f;  // units behind the rearmost car
}  // namespace

CarPlayer::CarPlayer() = default;
CarPlayer::~CarPlayer() = default;

void CarPlayer::Describe(TypeInfo<CarPlayer>& t) {
  DescribeRaceCar(t);
  t.Field("_sceneLoader", &CarPlayer::_sceneLoader);
  t.Field("_pitstopController", &CarPlayer::_pitstopController);
  t.Field("_carSkin", &CarPlayer::_carSkin);
  t.Field("_flasher", &CarPlayer::_flasher);
  t.Field("_speedMultiplier", &CarPlayer::_speedMultiplier);
  t.Field("_camFollower", &CarPlayer::_camFollower);
  t.Field("_cameraFollowTarget", &CarPlayer::_cameraFollowTarget);
  t.Field("_placeTracker", &CarPlayer::_placeTracker);
  t.Method("SetCarPosition", &CarPlayer::SetCarPosition);
  t.Method("InitCar", &CarPlayer::InitCar);
  t.Method("StartRace", &CarPlayer::StartRace);
  t.Method("ReturnFromPitStop", &CarPlayer::ReturnFromPitStop);
  t.Method("PlaceBehindLastCar", &CarPlayer::PlaceBehindLastCar);
}

template struct RegisteredType<CarPlayer>;

void CarPlayer::Awake() { Entity::Awake(); }

void CarPlayer::OnEnable() {
  // Before the set-up there is no follower and InitializeCar subscribes by itself; this serves
  // later enables.
  if (_pathController) Subscribe();
}

void CarPlayer::OnDisable() { Unsubscribe(); }

// ---------------------------------------------------------------- set-up

void CarPlayer::SetCarPosition(Vec3 pos) {
  // The player starts on the road's centre line, whatever the grid slot's sideways offset.
  PlaceOnGrid(pos.z, 0.0f);
}

// The order matters: the skin settles the model and wheels, InitializeCar hands the wheels to the
// steering, and the states keep pointers to that steering and the follower. The object is
// activated when all of it stands.
void CarPlayer::InitCar() {
  SetCarSkin();
  InitializeCar();
  InitializeStateMachine();
  gameObject()->SetActive(true);
}

void CarPlayer::SetCarSkin() {
  // Switched off before PutOnModel, which may put another model in its place; whichever is current
  // afterwards is switched on below.
  if (_carModel) _carModel->SetActive(false);
  CarSkinManager* skins = CarSkinManager::Instance();
  if (!skins) skins = FindObjectOfType<CarSkinManager>(true);
  const AssetRef<CarSkin> skin = skins ? skins->GetPlayerSkin() : nullptr;
  if (skin) {
    if (PutOnModel(*skin)) {
      _carSkin = skin;
    } else {
      // The scene's own model stays on, with its wheels under their usual names.
      FindDefaultWheels();
    }
  }
  if (_carModel) _carModel->SetActive(true);
  // _carSkin changes only when the new skin could be put on, so the manager and PlayerStats learn
  // what the car really wears.
  if (skins) skins->SetCarSkin(_carSkin);
  if (_flasher) _flasher->Init(_carModel);
  PlayerStats::SetPlayerCarSkin(_carSkin);
}

void CarPlayer::InitializeCar() {
  _speed = _entityData ? _entityData->Speed() * _speedMultiplier : 0.0f;
  BuildPathFollower(_speed);
  _hitDetector = GetComponentInChildren<IHitDetector>(true);
  FindRigidbody();
  // A second set-up destroys the earlier steering here while the old states still point to it, so
  // InitializeStateMachine has to follow before the next tick.
  _playerInputController =
      std::make_unique<HorizontalCarPlayerController>(_car, _frontWheels, _speed);
  _inputController = _playerInputController.get();
  _carHealth = GetComponent<CarHealth>();
  if (_carHealth) {
    const CarStats stats(PlayerStats::CarDurabilityLevel(), PlayerStats::GasTankCapacityLevel(),
                         PlayerStats::TireDurabilityLevel(), PlayerStats::PitstopSpeedLevel(),
                         PlayerStats::CarSkinIndex());
    _carHealth->Initialize(stats, _pathController.get(), _playerInputController.get());
  }
  Subscribe();
  _camTargetController =
      std::make_unique<CameraTargetController>(_pathController.get(), _cameraFollowTarget, this);
}

void CarPlayer::InitializeStateMachine() {
  // A second set-up starts from a clean machine: the old one points at the old states.
  if (!_stateMachine || _stopState) _stateMachine = std::make_unique<StateMachine>();
  PathFollowerController* follower = _pathController.get();
  HorizontalCarPlayerController* steering = _playerInputController.get();
  _moveOnTrackState = std::make_unique<MoveOnTrackState>(steering, follower);
  _hitState = std::make_unique<PlayerHitState>(this, steering, follower, _speed,
                                               GetComponentInChildren<HitFlasher>(true), _rigidbody,
                                               _camFollower);
  _stopState = std::make_unique<StopState>(follower);
  _goToPitstopState = std::make_unique<GoToPitstopState>(steering, follower, this, _rigidbody);
  _rotateToForwardState = std::make_unique<RotateToForwardState>(
      this, _car, follower, steering, _entityData ? _entityData->Speed() : 0.0f, _camFollower,
      _camTargetController.get());

  // The machine gets raw pointers while the unique_ptr members own the states. Replacing a state
  // alone would leave the machine with a dangling pointer.
  StateMachine& m = *_stateMachine;
  IState* move = _moveOnTrackState.get();
  IState* hit = _hitState.get();
  IState* stop = _stopState.get();
  IState* toPit = _goToPitstopState.get();
  IState* turnBack = _rotateToForwardState.get();
  // Within one state the first listed wins: a hit beats the pit lane.
  m.AddTransition(move, hit, [this] { return _isHit; });
  // A hit leads back to driving only by way of turnBack. _isHit must be cleared by the time
  // driving resumes, or the first transition would start the hit state again.
  m.AddTransition(hit, turnBack, [this] { return _hitState->IsHitTimeOver(); });
  m.AddTransition(turnBack, move, [this] { return _rotateToForwardState->IsRotationFinished(); });
  // Serves both the race start and the return from the pit stop, where _isRaceStarting is still
  // set and clearing _isOnPitstop releases the car.
  m.AddTransition(stop, move, [this] { return _isRaceStarting && !_isOnPitstop; });
  m.AddTransition(move, toPit, [this] { return !_isOnPitstop && _canPitstop; });
  // Gives up the approach when the conditions for a stop no longer hold. Arrival makes _canPitstop
  // false too, so without the _isOnPitstop test this transition would win over the next one and
  // the car would drive on.
  m.AddTransition(toPit, move, [this] { return !_isOnPitstop && !_canPitstop; });
  m.AddTransition(toPit, stop, [this] { return _isOnPitstop; });
  // Checked first and leading to stop: after the finish nothing else is looked at.
  m.AddAnyTransition(stop, [this] { return !_isRaceStarting && _isRaceFinished; });
  m.SetState(stop);
}

void CarPlayer::Subscribe() {
  // Both InitializeCar and OnEnable come here, so active subscriptions are kept rather than
  // doubled.
  if (!_raceFinishedSub.Active())
    _raceFinishedSub = FinishLine::RaceFinished.Subscribe([this] { OnRaceFinished(); });
  if (_pitstopController && !_pitstopZoneSub.Active())
    _pitstopZoneSub = _pitstopController->PitstopZoneEntered.Subscribe(
        [this](bool inZone) { OnPitstopZoneEntered(inZone); });
}

void CarPlayer::Unsubscribe() {
  _raceFinishedSub.Reset();
  _pitstopZoneSub.Reset();
}

// ---------------------------------------------------------------- each frame

void CarPlayer::Update() {
  if (!_pathController || !_stateMachine) return;  // not placed on the grid yet
  // Read before Entity::Update so that the difference is this frame's travel: from 103.0 to 103.5
  // the car wears by 0.5 units.
  const float pointBefore = _pathController->GetPointOnPath();
  if (_playerInputController) _playerInputController->KeepPushesOnTheRoad();
  Entity::Update();
  // Tested after Entity::Update, which may have brought the car into the pit. During the stop
  // PlayerStats holds the values under repair, and publishing the car's own would overwrite them.
  if (!_isOnPitstop && _carHealth) {
    const float driven = _pathController->GetPointOnPath() - pointBefore;
    _carHealth->CalculateGas(driven);
    _carHealth->CalculateIntegrity(driven);
    _carHealth->UpdateHealthStats();
    _carHealth->CheckIfNeedsRepairment();
  }
  // Worked out after the wear above, so it uses the broken flag just refreshed. An undamaged car
  // drives through the zone without stopping.
  _canPitstop = _isInPitstopZone && _playerInputController->IsInPitstopDistance() &&
                !_isOnPitstop && _carHealth && _carHealth->IsBroken();
}

// ---------------------------------------------------------------- hits

void CarPlayer::GetHit(Vec3 hitVector) {
  if (_isOnPitstop) return;
  // The flag and the vector are set before the event, so a listener that reads them back sees this
  // hit.
  _isHit = true;
  if (_carHealth) _carHealth->OnCarHit();
  _hitVector = hitVector;
  HitStateChanged.Invoke(true);
}

void CarPlayer::GetUnhit() {
  _isHit = false;
  HitStateChanged.Invoke(false);
}

void CarPlayer::HitCar(IHitCar* carHit) {
  // One contact hits once (the car's own collision sensor may have hit it already), and
  // a car standing in its pit box hits nobody.
  if (!carHit || carHit == static_cast<IHitCar*>(this) || _isOnPitstop || carHit->IsHit()) return;
  auto* other = dynamic_cast<Component*>(carHit);
  // Without both positions there is no direction; the hit still counts, with a zero vector.
  if (!_car || !other) {
    carHit->GetHit(Vec3(0.0f));
    return;
  }
  // Pushed away from the player's body, as seen across and along the player's road.
  const Rigidbody* otherBody = other->GetComponentInChildren<Rigidbody>(true);
  const Vec3 otherPosition =
      otherBody ? otherBody->transform()->Position() : other->transform()->Position();
  // In the player's own space, another body at (3, 0, 6) and the car at (1, 0.5, 6) differ by (2,
  // -0.5, 0). Dropping the height leaves a push of (1, 0, 0), so no car is pushed up or down.
  Vec3 d = transform()->InverseTransformPoint(otherPosition) - _car->LocalPosition();
  d.y = 0.0f;
  carHit->GetHit(SafeNormalize(d));
}

// ---------------------------------------------------------------- race events

void CarPlayer::OnPitstopZoneEntered(bool isInZone) {
  // The steering bounds follow the zone at once, but being in the zone does not stop the car:
  // Update also asks for the pit distance and for damage.
  if (_playerInputController) {
    if (isInZone) {
      _playerInputController->SetPistopBound();
    } else {
      _playerInputController->SetDefaultBound();
    }
  }
  _isInPitstopZone = isInZone;
}

void CarPlayer::OnRaceFinished() {
  // Both flags are needed: the transition to stop asks for both, and clearing this one also keeps
  // stop from handing back to driving.
  _isRaceStarting = false;
  _isRaceFinished = true;
}

void CarPlayer::GoToPitstop() {
  // Set before anything else, so hits given or received are ignored from here on and Update stops
  // publishing wear.
  _isOnPitstop = true;
  if (_hitDetector) _hitDetector->Activate(false);
  // Must come before the load: CarHealth answers by writing its latest values to PlayerStats,
  // where the pit stop reads them.
  OnPistopSwitched.Invoke(true);
  if (_sceneLoader) _sceneLoader->LoadPitStop();
}

void CarPlayer::ReturnFromPitStop() {
  OnPistopSwitched.Invoke(false);  // the damage model takes the repaired values back
  // Cleared after the values are taken back, because from then on Update publishes the car's own
  // values again and would otherwise undo the repair.
  _isOnPitstop = false;
  if (_hitDetector) _hitDetector->Activate(true);
  // Clears an empty-tank crawl; the stop state hands over to driving at the next tick.
  if (_pathController) _pathController->SetDefaultSpeed(_speed);
}

void CarPlayer::PlaceBehindLastCar() {
  if (!_pathController) return;
  const ICar* last = _placeTracker ? _placeTracker->GetLastCar() : nullptr;
  // Without a tracker or a last car the gap is measured from the player's own point. A last car at
  // 150 puts the player at 130.
  const float from = last ? last->GetPointOnPath() : _pathController->GetPointOnPath();
  _pathController->SetPointOnPath(from - kRejoinGap);
  // Ticked at once so that the follower takes up the new point before the place is counted.
  _pathController->Tick();
  if (_car) {
    const Vec3 p = _car->LocalPosition();
    // Only the sideways offset is reset, which puts the car on the centre line; height and local z
    // stay.
    _car->SetLocalPosition(Vec3(0.0f, p.y, p.z));
  }
  if (_placeTracker) _placeTracker->UpdatePlace();
}
