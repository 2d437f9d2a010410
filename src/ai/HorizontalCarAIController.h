#pragma once
// A computer car's sideways steering: forward probes find a car ahead and start a swerve
// that bounces between the road's bounds until the way is clear; side probes hold the
// car in its lane while a car is alongside during the pit-lane moves.
#include <vector>

#include "core/IHorizontalController.h"
#include "core/IInputController.h"
#include "core/IPitLaneSteering.h"
#include "platform/math/Math.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

struct RaycastHit;

class HorizontalCarAIController : public IInputController,
                                  public IHorizontalController,
                                  public IPitLaneSteering {
 public:
  /// The car must stand at its grid place: the body's local z and the edge probes'
  /// offsets are read here. `speed` is the path speed; sideways it moves twice as fast.
  HorizontalCarAIController(Transform* car, std::vector<Ref<Transform>> wheels, float speed,
                            Transform* rayCastOrigin, Transform* rightBoundRayCastOrigin,
                            Transform* leftBoundRayCastOrigin, float minDistanceToNextCar,
                            LayerMask carLayer, Transform* carRoot,
                            std::vector<Ref<Transform>> sideRayOrigins);

  bool IgnoreRotationInput() const override { return _ignoreRotationInput; }
  void SetIgnoreRotationInput(bool ignore) override { _ignoreRotationInput = ignore; }

  /// Cruise steering: toward the swerve direction while behind a car, else toward 0.
  void HandleMovement() override;
  /// Forward probes: enter or leave swerve mode.
  void HandlePhysics() override;
  /// Local Euler angles of the body and the front wheels, unless rotation input is ignored.
  void RotateModel(Vec3 target) override;
  /// Has no effect.
  void AccountForTiresCondition(float /*tireIntegrityPercentage*/) override {}

  // Virtual so that the shared car states reach them without linking this library.
  /// Steers toward `horizontal` (-1 into the pit lane, +1 out); held while a car is alongside.
  void HandleMovement(float horizontal) override;
  /// Side probes toward `direction` (-1 or +1).
  void AvoidEnemies(float direction) override;
  /// True once the body is back near the road (local x above -12.3 with the pit bound).
  bool LeftPitstop() const override;

  /// Steers toward `horizontal` without turning the body (the hit reaction).
  void HandleMovementNoRotation(float horizontal);
  void SetPistopBound();
  void SetDefaultBound();
  /// True once the body is in its pit box (local x below -19.3).
  bool ArrivedAtPistop() const;
  void StopCarOnSideCheck() { _carOnSide = false; }
  /// Holds the car in its lane on the next frame, as a car alongside would.
  void HoldLane() { _carOnSide = true; }
  /// True while the body is beyond the road's negative bound, in the pit lane.
  bool IsInPitStopZone() const { return _isInPitStopZone; }

  float Horizontal() const { return _horizontal; }
  float DirValue() const { return _dirValue; }
  bool IsBehindCar() const { return _isBehindCar; }
  bool CarOnSide() const { return _carOnSide; }
  float XBoundR() const { return _xBoundR; }

 private:
  void SteerTowards(float horizontal);
  void Yaw();
  void MoveAlongLocalHorizontal();
  void UpdateRayPosition();
  bool IsOwnBody(const RaycastHit& hit) const;

  bool _ignoreRotationInput = false;
  Ref<Transform> _car;
  std::vector<Ref<Transform>> _wheels;
  Ref<Transform> _carRoot;
  float _speed = 0;               // units per second at full steering
  float _dirValue = 0;            // swerve direction, -1 or +1
  float _horizontal = 0;          // smoothed steering, -1..1
  float _lerpT = 5;               // smoothing rate, per second
  float _angle = 25;              // degrees of yaw at full steering
  float _xBoundR = -9.3f;         // local x, current negative-side bound
  float _pitStopBoundR = -22.3f;  // local x, negative-side bound with the pit lane open
  float _defaultBoundR = -9.3f;   // local x, the road's negative-side bound
  float _xBoundL = 9.2f;          // local x, positive-side bound
  Ref<Transform> _rayCastOrigin;
  Ref<Transform> _rightBoundRayCastOrigin;
  Ref<Transform> _leftBoundRayCastOrigin;
  std::vector<Ref<Transform>> _sideRayOrigins;
  float _fixedZ = 0;                // the body's local z at construction
  float _minDistanceToNextCar = 3;  // units, forward probe reach
  LayerMask _carLayer;
  bool _isBehindCar = false;
  bool _isInPitStopZone = false;
  bool _carOnSide = false;
  float _rightRayX = 0;  // local x offset of the right-edge probe from the body
  float _leftRayX = 0;   // local x offset of the left-edge probe from the body
};
