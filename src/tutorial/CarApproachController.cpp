/*
 * Moves the body's local x toward the target's on each call, keeping y and z.
 */
#include "tutorial/CarApproachController.h"

#include "platform/time/Time.h"

void CarApproachController::Set(Transform* body, Transform* target, float sidewaysSpeed) {
  _body = body;
  _target = target;
  _sidewaysSpeed = sidewaysSpeed;
}

void CarApproachController::HandleMovement() {
  if (!_body || !_target) return;
  const Vec3 p = _body->LocalPosition();
  const float step = _sidewaysSpeed * Time::DeltaTime();
  // With a step of 3, a gap of 10 shrinks to 7 and a gap of 2 closes exactly.
  const float x = p.x + Clamp(_target->LocalPosition().x - p.x, -step, step);
  _body->SetLocalPosition(Vec3(x, p.y, p.z));
}
