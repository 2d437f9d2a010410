#pragma once
// The player's steering: reads the "Horizontal" axis each frame, smooths it, shifts the
// car body across the road between two bounds (the negative one widens to the pit lane)
// and yaws the body and the front wheels toward the side it moves to.
#include <string>
#include <vector>

#include "core/IHorizontalController.h"
#include "core/IInputController.h"
#include "platform/math/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

class HorizontalCarPlayerController final : public IInputController, public IHorizontalController {
 public:
  /// `car` is the body moved along its local X; `speed` the sideways speed at full deflection.
  HorizontalCarPlayerController(Transform* car, std::vector<Ref<Transform>> wheels, float speed);

  bool IgnoreRotationInput() const override { return _ignoreRotationInput; }
  void SetIgnoreRotationInput(bool ignore) override { _ignoreRotationInput = ignore; }

  /// The per-frame steering step: input, smoothing, yaw, sideways move.
  void HandleMovement() override;
  /// Nothing: the player's steering needs no physics step.
  void HandlePhysics() override {}
  /// Local Euler angles of the body and the front wheels, unless rotation input is ignored.
  void RotateModel(Vec3 target) override;
  /// Has no effect.
  void AccountForTiresCondition(float /*tireIntegrityPercentage*/) override {}

  /// Opens the pit lane: the negative-side bound becomes the pit bound.
  void SetPistopBound();
  /// Back to the road's negative-side bound; the body glides back inside it.
  void SetDefaultBound();
  /// A push (a hit's physics) may move the body across the road, but never beyond the road's
  /// bounds further than the player's own steering had taken it: the pit lane is reached
  /// only by steering into it. Runs every frame, in and out of the hit.
  void KeepPushesOnTheRoad();
  /// Places the body at local x as the steering would have (the grid, the pit box): the
  /// push limit above then counts from there.
  void PlaceBodySideways(float x);
  /// While locked the axis reads as 0.
  void LockInput();
  void UnlockInput();
  /// The body is within 1 unit of the pit-lane bound.
  bool IsInPitstopDistance() const;
  /// A finger is on the screen or the primary mouse button is held.
  bool InputPressed() const;

  float Horizontal() const { return _horizontal; }
  float XBoundR() const { return _xBoundR; }
  float XBoundL() const { return _xBoundL; }
  bool IsInputLocked() const { return _isInputLocked; }

 private:
  void MoveAlongLocalHorizontal(float dt);

  bool _ignoreRotationInput = false;
  Ref<Transform> _car;
  std::vector<Ref<Transform>> _wheels;
  float _speed = 0;               // units per second at full deflection
  float _angle = 25;              // degrees of yaw at full deflection
  float _horizontal = 0;          // smoothed steering, -1..1
  float _lerpT = 5;               // smoothing rate, per second
  float _xBoundR = -9.3f;         // local X, current negative-side bound
  float _pitStopBoundR = -19.3f;  // local X, negative-side bound with the pit lane open
  float _defaultBoundR = -9.3f;   // local X, the road's negative-side bound
  float _xBoundL = 9.2f;          // local X, positive-side bound
  std::string _horizontalAxis;    // the virtual axis read
  bool _isInputLocked = false;
  float _steeredX = 0;  // local X where the steering last left the body
};
