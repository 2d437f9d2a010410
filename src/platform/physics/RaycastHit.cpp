/*
 * Reaches the hit's body and transform through its collider, giving nullptr on a miss.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->AttachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
