#include "ai/CarAI.h"

#include <algorithm>
#include <cmath>

#include "ai/CarAIHealth.h"
#include "ai/EnemyFinishRaceState.h"
#include "ai/EnemyGoToPitstopState.h"
#include "ai/EnemyHItState.h"
#include "ai/EnemyStayOnPitstopState.h"
#include "ai/HorizontalCarAIController.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"
#include "race/FinishLine.h"
#include "race/GoFromPitstopState.h"
#include "race/MoveOnTrackState.h"
#include "race/PathFollowerController.h"
#include "race/PitstopEnterController.h"
#include "race/PlaceTracker.h"
#include "race/RotateToForwardState.h"
#include "race/StopState.h"

namespace {
constexpr float kSpeedSpread = 2.0f;  // units per second above the tuning speed

// A level drawn in [1, max], max included.
int DrawLevel(int max) { return RandInt(1, max + 1); }
}  // namespace

CarAI::CarAI() = default;
CarAI::~CarAI() { LeavePitLane(); }

void CarAI::Describe(TypeInfo<CarAI>& t) {
  DescribeRaceCar(t);
  t.Field("_defaultCarSkin", &CarAI::_defaultCarSkin);
  t.Field("_raycastOrigin", &CarAI::_raycastOrigin);
  t.Field("_rightBoundRayCastOrigin", &CarAI::_rightBoundRayCastOrigin);
  t.Field("_leftBoundRayCastOrigin", &CarAI::_leftBoundRayCastOrigin);
  t.Field("_sideRayOrigins", &CarAI::_sideRayOrigins);
  t.Field("_carLayer", &CarAI::_carLayer);
  t.Field("_pitBoxLayer", &CarAI::_pitBoxLayer);
  t.Field("_pitstopController", &CarAI::_pitstopController);
  t.Field("_minDistanceBetweenCars", &CarAI::_minDistanceBetweenCars);
  t.Method("SetCarPosition", &CarAI::SetCarPosition);
  t.Method("InitCar", &CarAI::InitCar);
  t.Method("StartRace", &CarAI::StartRace);
  t.Method("OnRaceFinished", &CarAI::OnRaceFinished);
}

template struct RegisteredType<CarAI>;

void CarAI::Awake() { Entity::Awake(); }

// Back in the race after being switched off: it hears the race events again.
void CarAI::OnEnable() {
  if (_pathController) SubscribeRaceEvents();
}

void CarAI::OnDisable() {
  LeavePitLane();
  _raceFinishedSub.Reset();
  _playerPitstopSub.Reset();
}

// ---------------------------------------------------------------- set-up

void CarAI::SetCarPosition(Vec3 pos) { PlaceOnGrid(pos.z, pos.x); }

void CarAI::InitCar() {
  SetSkin();
  InitializeCar();
  InitializeStateMachine();
  gameObject()->SetActive(true);
  SubscribeRaceEvents();
}

void CarAI::SetSkin() { _carSkin = PutOnRandomBody(_defaultCarSkin); }

void CarAI::InitializeCar() {
  const float s = _entityData ? _entityData->Speed() : 0.0f;
  const float speed = RandFloat(s, s + kSpeedSpread);
  BuildPathFollower(speed);
  _aiController = std::make_unique<HorizontalCarAIController>(
      _car.Get(), _frontWheels, speed, _raycastOrigin.Get(), _rightBoundRayCastOrigin.Get(),
      _leftBoundRayCastOrigin.Get(), _minDistanceBetweenCars, _carLayer, transform(),
      _sideRayOrigins);
  _inputController = _aiController.get();
  FindRigidbody();
  _carStats = DrawCarStats();
  _carAIHealth = GetComponent<CarAIHealth>();
  if (_carAIHealth) _carAIHealth->Initialize(_carStats, _pathController.get(), _aiController.get());
  if (_pitstopController && !_pitstopZoneSub.Active())
    _pitstopZoneSub = _pitstopController->PitstopZoneEntered.Subscribe(
        [this](bool value) { SetPitstopHorizontal(value); });
  _finishLine = FinishLine::Instance();
  _placeTracker = PlaceTracker::Instance();
}

// Never better than the player: each level drawn up to the player's own.
CarStats CarAI::DrawCarStats() {
  return CarStats(DrawLevel(PlayerStats::CarDurabilityLevel()),
                  DrawLevel(PlayerStats::GasTankCapacityLevel()),
                  DrawLevel(PlayerStats::TireDurabilityLevel()), DrawLevel(4),
                  std::min(3, PlayerStats::FinishedRaceCount()));
}

float CarAI::PitStopDuration() const {
  const float b = _carSkin ? _carSkin->BasePitstopSpeed() : 0.0f;
  const float level = static_cast<float>(_carStats.PitStopSpeedLevel());
  return b * (2.0f - 0.2f * level);
}

void CarAI::InitializeStateMachine() {
  // A second set-up starts from a clean machine: the old one points at the old states.
  if (!_stateMachine || _stopState) _stateMachine = std::make_unique<StateMachine>();
  _horizontalCarAIController = dynamic_cast<HorizontalCarAIController*>(_inputController);
  PathFollowerController* follower = _pathController.get();
  BoxCollider* box = _car ? _car->gameObject()->GetComponent<BoxCollider>() : nullptr;
  _moveOnTrackState = std::make_unique<MoveOnTrackState>(_inputController, follower);
  _hitState =
      std::make_unique<EnemyHItState>(_rigidbody.Get(), box, follower, this, _inputController);
  _stopState = std::make_unique<StopState>(follower);
  _rotateToForwardState = std::make_unique<RotateToForwardState>(
      this, _car.Get(), follower, _inputController, _entityData ? _entityData->Speed() : 0.0f,
      nullptr, nullptr);
  _goToPitstopState = std::make_unique<EnemyGoToPitstopState>(
      _horizontalCarAIController, _rigidbody.Get(), follower, [this] { return ReadPitLane(); });
  _stayOnPitstopState = std::make_unique<EnemyStayOnPitstopState>(
      PitStopDuration(), _rigidbody.Get(), _carAIHealth.Get());
  _goFromPitstopState =
      std::make_unique<GoFromPitstopState>(_horizontalCarAIController, follower, _rigidbody.Get());
  _finishRaceState = std::make_unique<EnemyFinishRaceState>(
      _placeTracker.Get(), _horizontalCarAIController, follower, this);

  StateMachine& m = *_stateMachine;
  IState* move = _moveOnTrackState.get();
  IState* hit = _hitState.get();
  IState* stop = _stopState.get();
  IState* turnBack = _rotateToForwardState.get();
  IState* toPit = _goToPitstopState.get();
  IState* inPit = _stayOnPitstopState.get();
  IState* fromPit = _goFromPitstopState.get();
  IState* finish = _finishRaceState.get();
  // Within one state the first listed wins: a hit beats the pit lane and the race
  // distance; leaving the zone or reaching the box beats the race distance.
  m.AddTransition(move, hit, [this] { return _isHit; });
  m.AddTransition(stop, move, [this] {
    return _isStartingRace && !_isPlayerOnPitstop && !IsPastRaceDistance();
  });
  m.AddTransition(hit, turnBack, [this] { return _hitState->IsHitTimeOver(); });
  m.AddTransition(turnBack, move, [this] { return _rotateToForwardState->IsRotationFinished(); });
  m.AddTransition(move, stop, [this] { return _isStartingRace && _isPlayerOnPitstop; });
  m.AddTransition(move, toPit,
                  [this] { return _carAIHealth && _carAIHealth->IsBroken() && _isInPitstopZone; });
  m.AddTransition(toPit, move, [this] { return !_isInPitstopZone; });
  // A box is taken only clear of every other pitting car: one close behind is left
  // behind by driving on a little.
  m.AddTransition(toPit, inPit, [this] {
    return _isInPitstopZone && _goToPitstopState->ArrivedAtPitstop() && PitBoxFree();
  });
  m.AddTransition(inPit, fromPit, [this] { return _stayOnPitstopState->PistopStateIsOver(); });
  m.AddTransition(fromPit, move,
                  [this] { return _isInPitstopZone ? _goFromPitstopState->LeftPitstop() : true; });
  m.AddTransition(move, finish, [this] { return IsPastRaceDistance(); });
  m.AddTransition(toPit, finish, [this] { return IsPastRaceDistance(); });
  m.AddTransition(finish, stop, [this] { return _finishRaceState->IsAtTargetDistance(); });
  // Checked first and leading to stop: after the player's finish nothing else is looked at.
  m.AddAnyTransition(stop, [this] { return !_isStartingRace && _isRaceFinished; });
  m.SetState(stop);
}

void CarAI::SubscribeRaceEvents() {
  if (!_playerPitstopSub.Active())
    _playerPitstopSub =
        CarPlayer::OnPistopSwitched.Subscribe([this](bool value) { SwitchPlayerOnPitstop(value); });
  if (!_raceFinishedSub.Active())
    _raceFinishedSub = FinishLine::RaceFinished.Subscribe([this] { OnRaceFinished(); });
}

// Without a finish line there is no race distance to reach.
bool CarAI::IsPastRaceDistance() const {
  return _finishLine && GetPointOnPath() >= _finishLine->PathLength();
}

// ---------------------------------------------------------------- each frame

void CarAI::Update() {
  if (!_pathController || !_stateMachine) return;  // not placed on the grid yet
  const float pointBefore = GetPointOnPath();
  const IState* before = _stateMachine->CurrentState();
  Entity::Update();
  if (before == _stayOnPitstopState.get() &&
      _stateMachine->CurrentState() == _goFromPitstopState.get())
    ++_pitStopCount;
  UpdateBodyLayer();
  UpdatePitLaneEntry();
  if (!_carAIHealth) return;
  const float driven = GetPointOnPath() - pointBefore;
  _carAIHealth->CalculateGas(driven);
  _carAIHealth->CalculateIntegrity(driven);
  _carAIHealth->UpdateHealthStats();
}

// The body takes the pit box's layer for as long as the car stands there, whatever state
// it leaves for. A car in the box refuses hits, and so does one arriving or leaving (it is
// in the pit lane too), so contacts among them changed nothing.
void CarAI::UpdateBodyLayer() {
  GameObject* body = _rigidbody ? _rigidbody->gameObject() : nullptr;
  const int boxLayer = _pitBoxLayer.FirstLayer();
  if (!body || boxLayer < 0) return;
  const bool inBox = _stateMachine->CurrentState() == _stayOnPitstopState.get();
  if (inBox && _bodyLayer < 0) {
    _bodyLayer = body->Layer();
    body->SetLayer(boxLayer);
  } else if (!inBox && _bodyLayer >= 0) {
    body->SetLayer(_bodyLayer);
    _bodyLayer = -1;
  }
}

void CarAI::UpdatePitLaneEntry() {
  const IState* state = _stateMachine->CurrentState();
  const bool inLane = state == _stayOnPitstopState.get() ||
                      (state == _goToPitstopState.get() && _horizontalCarAIController &&
                       _horizontalCarAIController->IsInPitStopZone());
  const auto it = std::find(s_pitLane.begin(), s_pitLane.end(), this);
  if (inLane && it == s_pitLane.end()) {
    s_pitLane.push_back(this);
  } else if (!inLane && it != s_pitLane.end()) {
    s_pitLane.erase(it);
  }
}

void CarAI::LeavePitLane() {
  const auto it = std::find(s_pitLane.begin(), s_pitLane.end(), this);
  if (it != s_pitLane.end()) s_pitLane.erase(it);
}

// Measured between the bodies along this car's heading; of two cars exactly side by side
// the one later in the lane counts the other as ahead, so that exactly one of them waits.
PitLaneTraffic CarAI::ReadPitLane() const {
  PitLaneTraffic traffic;
  const Transform* body = Body();
  if (!body) return traffic;
  const Vec3 forward = transform()->Forward();
  const auto self = std::find(s_pitLane.begin(), s_pitLane.end(), this);
  for (auto it = s_pitLane.begin(); it != s_pitLane.end(); ++it) {
    const CarAI* other = *it;
    if (other == this || !other->Body()) continue;
    const float along = glm::dot(other->Body()->Position() - body->Position(), forward);
    if (along < PitBoxSpacing && (along > 1e-3f || (along > -1e-3f && it < self)))
      traffic.carAhead = true;
    if (std::fabs(along) < PitLaneAlongside &&
        other->Body()->LocalPosition().x < body->LocalPosition().x)
      traffic.carAlongside = true;
    if (traffic.carAhead && traffic.carAlongside) break;  // nothing more to learn
  }
  return traffic;
}

bool CarAI::PitBoxFree() const {
  const Transform* body = Body();
  if (!body) return true;
  const Vec3 forward = transform()->Forward();
  for (const CarAI* other : s_pitLane) {
    if (other == this || !other->Body()) continue;
    const float along = glm::dot(other->Body()->Position() - body->Position(), forward);
    if (std::fabs(along) < PitBoxSpacing - 1.0f) return false;
  }
  return true;
}

// ---------------------------------------------------------------- hits and race events

void CarAI::GetHit(Vec3 hitVector) {
  if (_horizontalCarAIController && _horizontalCarAIController->IsInPitStopZone()) return;
  _isHit = true;
  _hitVector = hitVector;
  if (_carAIHealth) _carAIHealth->OnCarHit();
}

void CarAI::OnRaceFinished() {
  _isStartingRace = false;
  _isRaceFinished = true;
}

void CarAI::SetPitstopHorizontal(bool value) {
  if (_horizontalCarAIController) {
    if (value) {
      _horizontalCarAIController->SetPistopBound();
    } else {
      _horizontalCarAIController->SetDefaultBound();
    }
  }
  _isInPitstopZone = value;
}

// The computer cars race on while the player is in the pit stop: the stop costs the
// player places, which is what makes a quick pit stop worth it.
void CarAI::SwitchPlayerOnPitstop(bool /*value*/) {}
