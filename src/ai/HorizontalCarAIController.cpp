/*
 * Moves a computer car's body sideways in local x and turns it to match, while something else
 * carries it along the path. HandlePhysics casts the forward probes and sets the swerve flag and
 * direction, which the cruise HandleMovement turns into smoothed steering. The pit-lane moves pass
 * their own direction instead and obey the side flag set by AvoidEnemies. Every move ends by
 * clamping to the current bounds and shifting the probes along with the body, so the next casts
 * start from its new lane.
 */
#include "ai/HorizontalCarAIController.h"

#include <utility>

#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

HorizontalCarAIController::HorizontalCarAIController(
    Transform* car, std::vector<Ref<Transform>> wheels, float speed, Transform* rayCastOrigin,
    Transform* rightBoundRayCastOrigin, Transform* leftBoundRayCastOrigin,
    float minDistanceToNextCar, LayerMask carLayer, Transform* carRoot,
    std::vector<Ref<Transform>> sideRayOrigins)
    : _car(car),
      _wheels(std::move(wheels)),
      _carRoot(carRoot),
      _speed(2.0f * speed),
      _rayCastOrigin(rayCastOrigin),
      _rightBoundRayCastOrigin(rightBoundRayCastOrigin),
      _leftBoundRayCastOrigin(leftBoundRayCastOrigin),
      _sideRayOrigins(std::move(sideRayOrigins)),
      _minDistanceToNextCar(minDistanceToNextCar),
      _carLayer(carLayer) {
  if (_car) _fixedZ = _car->LocalPosition().z;
  if (_leftBoundRayCastOrigin) _leftRayX = _leftBoundRayCastOrigin->LocalPosition().x;
  if (_rightBoundRayCastOrigin) _rightRayX = _rightBoundRayCastOrigin->LocalPosition().x;
}

// With nothing ahead the steering fades to 0, so the car straightens and keeps its present lane
// instead of returning to the middle.
void HorizontalCarAIController::HandleMovement() {
  SteerTowards(_isBehindCar ? _dirValue : 0.0f);
  Yaw();
  MoveAlongLocalHorizontal();
}

void HorizontalCarAIController::HandleMovement(float horizontal) {
  // The smoothed steering goes on building up while the car is held, so it moves off with that
  // value once the side is clear.
  SteerTowards(horizontal);
  Yaw();
  // A car alongside holds this one in its lane; it still turns.
  if (!_carOnSide) MoveAlongLocalHorizontal();
}

void HorizontalCarAIController::HandleMovementNoRotation(float horizontal) {
  SteerTowards(horizontal);
  MoveAlongLocalHorizontal();
}

void HorizontalCarAIController::SteerTowards(float horizontal) {
  // At a frame time of 0.02 s the factor is 5 * 0.02 = 0.1, so steering from 0 toward 1 gives 0.1,
  // then 0.19.
  _horizontal = Lerp(_horizontal, horizontal, _lerpT * Time::DeltaTime());
}

void HorizontalCarAIController::Yaw() {
  if (!_car) return;
  const Vec3 euler = _car->LocalEulerAngles();
  // Steering of 0.5 gives 12.5 degrees; the other two angles are kept.
  RotateModel(Vec3(euler.x, _angle * _horizontal, euler.z));
}

void HorizontalCarAIController::MoveAlongLocalHorizontal() {
  if (!_car) return;
  const float dt = Time::DeltaTime();
  const float x = _car->LocalPosition().x + _horizontal * _speed * dt;
  // The unclamped x is stored first because the glide below starts from the position it reads
  // back.
  _car->SetLocalPosition(Vec3(x, 0.0f, _fixedZ));
  // A swerving car bounces between the bounds until the way ahead is clear.
  if (x <= _xBoundR && _isBehindCar) {
    _dirValue = 1.0f;
  } else if (x >= _xBoundL && _isBehindCar) {
    _dirValue = -1.0f;
  }
  const Vec3 clamped(Clamp(x, _xBoundR, _xBoundL), 0.0f, _fixedZ);
  // With _speed 20 and a frame of 0.02 s the factor is 0.2, so a body at -20 with the bound at
  // -9.3 moves to -17.86.
  if (x < _xBoundR) {
    // Still in the pit lane after the bound shrank back to the road: glide, don't jump.
    _car->SetLocalPosition(Lerp(_car->LocalPosition(), clamped, _speed * 0.5f * dt));
  } else {
    _car->SetLocalPosition(clamped);
  }
  // A car in the pit lane is out of the fight: hits are refused there.
  _isInPitStopZone = _car->LocalPosition().x < _defaultBoundR;
  UpdateRayPosition();
}

// Callers must have checked _car, which is read here without a test. The edge probes keep their
// stored offsets: with an offset of 1.2 and the body at -4, the probe goes to -2.8.
void HorizontalCarAIController::UpdateRayPosition() {
  const float x = _car->LocalPosition().x;
  auto setX = [](const Ref<Transform>& t, float value) {
    if (!t) return;
    Vec3 p = t->LocalPosition();
    p.x = value;
    t->SetLocalPosition(p);
  };
  for (const Ref<Transform>& origin : _sideRayOrigins) setX(origin, x);
  setX(_rayCastOrigin, x);
  setX(_rightBoundRayCastOrigin, x + _rightRayX);
  setX(_leftBoundRayCastOrigin, x + _leftRayX);
}

bool HorizontalCarAIController::IsOwnBody(const RaycastHit& hit) const {
  Transform* body = _car.Get();
  if (!body) return false;
  if (hit.transform() == body) return true;
  // A hit on a child collider reports another transform, so the rigidbody it belongs to is
  // compared too.
  Rigidbody* rb = hit.rigidbody();
  return rb && rb->transform() == body;
}

void HorizontalCarAIController::HandlePhysics() {
  if (!_carRoot) return;
  const Vec3 forward = _carRoot->Forward();
  Transform* origins[3] = {_rayCastOrigin.Get(), _rightBoundRayCastOrigin.Get(),
                           _leftBoundRayCastOrigin.Get()};
  RaycastHit hit;
  bool anyHit = false;
  for (Transform* origin : origins) {
    if (!origin) continue;
    if (Physics::Raycast(origin->Position(), forward, _minDistanceToNextCar, _carLayer, hit)) {
      anyHit = true;
      break;
    }
  }
  if (_isBehindCar) {
    // Swerve mode holds while any probe still sees something.
    if (!anyHit) _isBehindCar = false;
    return;
  }
  // The first probe that hits decides; the car's own body is no reason to swerve.
  if (!anyHit || IsOwnBody(hit)) return;
  const float x = _car ? _car->LocalPosition().x : 0.0f;
  // Starts toward the side with more room: a body at x = 4 goes to -1, one at exactly 0 goes to
  // +1.
  _dirValue = x <= 0.0f ? 1.0f : -1.0f;
  _isBehindCar = true;
}

void HorizontalCarAIController::AvoidEnemies(float direction) {
  // Cleared on each call, so the hold lasts only while a probe keeps finding another car.
  _carOnSide = false;
  if (!_carRoot) return;
  const Vec3 side = _carRoot->Right() * direction;
  // A forward reach of 3 gives 4.5 units sideways.
  const float reach = 1.5f * _minDistanceToNextCar;
  const size_t count = _sideRayOrigins.size() < 3 ? _sideRayOrigins.size() : 3;
  RaycastHit hit;
  for (size_t i = 0; i < count; ++i) {
    Transform* origin = _sideRayOrigins[i].Get();
    if (!origin) continue;
    if (Physics::Raycast(origin->Position(), side, reach, _carLayer, hit) && !IsOwnBody(hit)) {
      _carOnSide = true;
      return;
    }
  }
}

void HorizontalCarAIController::RotateModel(Vec3 target) {
  // While rotation input is ignored, neither body nor wheels are turned here, but the sideways
  // movement goes on.
  if (_ignoreRotationInput) return;
  if (_car) _car->SetLocalEulerAngles(target);
  for (const Ref<Transform>& wheel : _wheels)
    if (wheel) wheel->SetLocalEulerAngles(target);
}

void HorizontalCarAIController::SetPistopBound() { _xBoundR = _pitStopBoundR; }

// Moves only the limit; a body still beyond it is brought back gradually by later moves.
void HorizontalCarAIController::SetDefaultBound() { _xBoundR = _defaultBoundR; }

// Needs the pit bound set: with the road's bound of -9.3, a car coming from the road is clamped
// long before -19.3.
bool HorizontalCarAIController::ArrivedAtPistop() const {
  return _car && _car->LocalPosition().x < _pitStopBoundR + 3.0f;
}

// The threshold of -12.3 still lies beyond the road's bound of -9.3, so IsInPitStopZone can stay
// true for a while after this does.
bool HorizontalCarAIController::LeftPitstop() const {
  return _car && _car->LocalPosition().x > _pitStopBoundR + 10.0f;
}
