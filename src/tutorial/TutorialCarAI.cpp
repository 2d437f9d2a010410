#include "tutorial/TutorialCarAI.h"

#include <cmath>

#include "ai/CarAI.h"
#include "ai/HorizontalCarAIController.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "player/CarPlayer.h"
#include "race/FinishLine.h"
#include "race/MoveOnTrackState.h"
#include "race/PitstopEnterController.h"
#include "race/PlaceTracker.h"
#include "race/RotateToForwardState.h"
#include "race/StopState.h"
#include "tutorial/TutorialEnemyHitState.h"

namespace {
constexpr float kSpeedSpread = 2.0f;    // units per second above the speed, once released
constexpr float kFallBackShare = 0.2f;  // of the speed, when the player first leads
// Meeting the player: the car lines up a few lengths away, then closes in.
constexpr float kSidewaysSpeed = 12.0f;  // units per second across the road
constexpr float kLineUpGap = 7.0f;       // path units between the two while lining up
constexpr float kLinedUp = 1.2f;         // units across the road that count as one lane
constexpr float kCloseIn = 20.0f;        // most path speed above or below the player's
}  // namespace

TutorialCarAI::TutorialCarAI() = default;
TutorialCarAI::~TutorialCarAI() = default;

void TutorialCarAI::Describe(TypeInfo<TutorialCarAI>& t) {
  DescribeRaceCar(t);
  t.Field("_defaultCarSkin", &TutorialCarAI::_defaultCarSkin);
  t.Field("_raycastOrigin", &TutorialCarAI::_raycastOrigin);
  t.Field("_rightBoundRayCastOrigin", &TutorialCarAI::_rightBoundRayCastOrigin);
  t.Field("_leftBoundRayCastOrigin", &TutorialCarAI::_leftBoundRayCastOrigin);
  t.Field("_sideRayOrigins", &TutorialCarAI::_sideRayOrigins);
  t.Field("_carLayer", &TutorialCarAI::_carLayer);
  t.Field("_pitstopController", &TutorialCarAI::_pitstopController);
  t.Field("_minDistanceBetweenCars", &TutorialCarAI::_minDistanceBetweenCars);
  t.Method("SetCarPosition", &TutorialCarAI::SetCarPosition);
  t.Method("InitCar", &TutorialCarAI::InitCar);
  t.Method("StartRace", &TutorialCarAI::StartRace);
  t.Method("OnRaceFinished", &TutorialCarAI::OnRaceFinished);
  t.Method("SwitchInputController", &TutorialCarAI::SwitchInputController);
}

template struct RegisteredType<TutorialCarAI>;

void TutorialCarAI::OnEnable() {
  if (_pathController) SubscribeRaceEvents();
}

void TutorialCarAI::OnDisable() {
  _raceFinishedSub.Reset();
  _playerPitstopSub.Reset();
}

void TutorialCarAI::OnDestroy() {
  _placeUpdatedSub.Reset();
  _raceFinishedSub.Reset();
  _playerPitstopSub.Reset();
  _pitstopZoneSub.Reset();
}

// ---------------------------------------------------------------- set-up

void TutorialCarAI::SetCarPosition(Vec3 pos) { PlaceOnGrid(pos.z, pos.x); }

void TutorialCarAI::InitCar() {
  _carSkin = PutOnRandomBody(_defaultCarSkin);
  InitializeCar();
  InitializeStateMachine();
  gameObject()->SetActive(true);
  SubscribeRaceEvents();
  if (!_placeUpdatedSub.Active())
    _placeUpdatedSub =
        PlaceTracker::OnPlaceUpdated.Subscribe([this](int place) { OnPlaceUpdated(place); });
}

void TutorialCarAI::InitializeCar() {
  // Exactly the template's speed: the tutorial field keeps its order until released.
  _speed = _entityData ? _entityData->Speed() : 0.0f;
  BuildPathFollower(_speed);
  _steering.SetTarget(&_nullController);
  _inputController = &_steering;
  FindRigidbody();
  _carStats = CarAI::DrawCarStats();
  _carAIHealth = GetComponent<CarAIHealth>();
  if (_carAIHealth) _carAIHealth->Initialize(_carStats, _pathController.get(), nullptr);
  if (_pitstopController && !_pitstopZoneSub.Active())
    _pitstopZoneSub = _pitstopController->PitstopZoneEntered.Subscribe(
        [this](bool value) { SetPitstopHorizontal(value); });
}

void TutorialCarAI::InitializeStateMachine() {
  if (!_stateMachine || _stopState) _stateMachine = std::make_unique<StateMachine>();
  PathFollowerController* follower = _pathController.get();
  BoxCollider* box = _car ? _car->gameObject()->GetComponent<BoxCollider>() : nullptr;
  _moveOnTrackState = std::make_unique<MoveOnTrackState>(&_steering, follower);
  _hitState =
      std::make_unique<TutorialEnemyHitState>(_rigidbody.Get(), box, follower, this, &_steering);
  _stopState = std::make_unique<StopState>(follower);
  _rotateToForwardState = std::make_unique<RotateToForwardState>(
      this, _car.Get(), follower, &_steering, _entityData ? _entityData->Speed() : 0.0f, nullptr,
      nullptr);

  StateMachine& m = *_stateMachine;
  IState* move = _moveOnTrackState.get();
  IState* hit = _hitState.get();
  IState* stop = _stopState.get();
  IState* turnBack = _rotateToForwardState.get();
  m.AddTransition(move, hit, [this] { return _isHit; });
  m.AddTransition(stop, move, [this] { return _isStartingRace && !_isPlayerOnPitstop; });
  m.AddTransition(hit, turnBack, [this] { return _hitState->IsHitTimeOver(); });
  m.AddTransition(turnBack, move, [this] { return _rotateToForwardState->IsRotationFinished(); });
  m.AddTransition(move, stop, [this] { return _isStartingRace && _isPlayerOnPitstop; });
  // Checked first: after the player's finish nothing else is looked at.
  m.AddAnyTransition(stop, [this] { return !_isStartingRace && _isRaceFinished; });
  m.SetState(stop);
}

void TutorialCarAI::SubscribeRaceEvents() {
  if (!_playerPitstopSub.Active())
    _playerPitstopSub =
        CarPlayer::OnPistopSwitched.Subscribe([this](bool value) { SwitchPlayerOnPitstop(value); });
  if (!_raceFinishedSub.Active())
    _raceFinishedSub = FinishLine::RaceFinished.Subscribe([this] { OnRaceFinished(); });
}

// ---------------------------------------------------------------- each frame

void TutorialCarAI::Update() {
  if (!_pathController || !_stateMachine) return;  // not placed on the grid yet
  const float pointBefore = GetPointOnPath();
  if (_comingTo) Approach();
  Entity::Update();
  if (!_carAIHealth) return;
  // Worn like a computer car, but a worn tutorial car never pits.
  const float driven = GetPointOnPath() - pointBefore;
  _carAIHealth->CalculateGas(driven);
  _carAIHealth->CalculateIntegrity(driven);
  _carAIHealth->UpdateHealthStats();
}

// ---------------------------------------------------------------- hits and race events

void TutorialCarAI::GetHit(Vec3 hitVector) {
  if (_horizontalCarAIController && _horizontalCarAIController->IsInPitStopZone()) return;
  _isHit = true;
  _hitVector = hitVector;
  if (_carAIHealth) _carAIHealth->OnCarHit();
}

void TutorialCarAI::OnRaceFinished() {
  _isStartingRace = false;
  _isRaceFinished = true;
}

void TutorialCarAI::SwitchInputController() {
  _speed = RandFloat(_speed, _speed + kSpeedSpread);
  _aiController = std::make_unique<HorizontalCarAIController>(
      _car.Get(), _frontWheels, _speed, _raycastOrigin.Get(), _rightBoundRayCastOrigin.Get(),
      _leftBoundRayCastOrigin.Get(), _minDistanceBetweenCars, _carLayer, transform(),
      _sideRayOrigins);
  _horizontalCarAIController = _aiController.get();
  // The states drive the new steering from now on: the released field swerves and
  // overtakes like the computer cars.
  _steering.SetTarget(_aiController.get());
  if (!_pathController) return;
  _pathController->SetDefaultSpeed(_speed);
  if (_stateMachine && _stateMachine->CurrentState() == _moveOnTrackState.get())
    _pathController->GainDefaultSpeed();
}

// Tutorial cars have no pit stop of their own; the released steering still keeps its
// bounds wide through the zone, as a computer car's does.
void TutorialCarAI::SetPitstopHorizontal(bool value) {
  if (!_horizontalCarAIController) return;
  if (value) {
    _horizontalCarAIController->SetPistopBound();
  } else {
    _horizontalCarAIController->SetDefaultBound();
  }
  _isInPitstopZone = value;
}

// The field waits for the player: out of sight and standing while the player is in the
// pit stop, back at its speed when the player returns.
void TutorialCarAI::SwitchPlayerOnPitstop(bool value) {
  _isPlayerOnPitstop = value;
  if (_isHit) return;
  if (_car) _car->gameObject()->SetActive(!value);
  if (!value && _pathController) {
    _pathController->SetDefaultSpeed(_speed);
    _pathController->GainDefaultSpeed();
  }
}

// The first time the player leads, the field falls back so the lead feels earned; once
// released, the field races on.
void TutorialCarAI::OnPlaceUpdated(int place) {
  if (place != 1 || _hasStopped || _horizontalCarAIController) return;
  if (_pathController) {
    _pathController->SetDefaultSpeed(_speed * kFallBackShare);
    _pathController->GainDefaultSpeed();
  }
  _hasStopped = true;
}

// ---------------------------------------------------------------- meeting the player

void TutorialCarAI::ComeTo(RaceCar* player) {
  if (!player || !_car || !player->Body()) return;
  _comingTo = player;
  _approach.Set(_car.Get(), player->Body(), kSidewaysSpeed);
  if (!_horizontalCarAIController) _steering.SetTarget(&_approach);
}

// Level with the player's lane a few lengths behind or ahead, then into the player; the
// speed follows the player's, so the meeting comes whichever way the player steers.
void TutorialCarAI::Approach() {
  RaceCar* player = _comingTo.Get();
  if (!player || _isHit || player->IsHit() || _isRaceFinished || !_pathController) {
    StopComing();
    return;
  }
  if (!_stateMachine || _stateMachine->CurrentState() != _moveOnTrackState.get()) return;
  const PathFollowerController* theirs = player->PathController();
  if (!theirs || !player->Body() || !_car) return;
  const float gap = player->GetPointOnPath() - GetPointOnPath();  // > 0: the player is ahead
  const float across = player->Body()->LocalPosition().x - _car->LocalPosition().x;
  const float hold = std::fabs(across) > kLinedUp ? (gap >= 0 ? kLineUpGap : -kLineUpGap) : 0;
  const float speed = theirs->Speed() + Clamp(gap - hold, -kCloseIn, kCloseIn);
  _pathController->SetSpeedToGain(speed > 0 ? speed : 0, 6);
}

void TutorialCarAI::StopComing() {
  _comingTo = nullptr;
  if (!_horizontalCarAIController) _steering.SetTarget(&_nullController);
  if (_pathController) _pathController->GainDefaultSpeed();
}

void TutorialCarAI::Rejoin(float point, float x) {
  if (_comingTo) StopComing();
  if (_pathController) _pathController->SetPointOnPath(point);
  if (_car) {
    const Vec3 p = _car->LocalPosition();
    _car->SetLocalPosition(Vec3(x, p.y, p.z));
  }
  _hasStopped = true;
}
