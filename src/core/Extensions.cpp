/*
 * Replaces whatever constraints a body had with one fixed set, so locks added elsewhere do not
 * survive the call.
 */
#include "core/Extensions.h"

#include "platform/physics/Rigidbody.h"

void Extensions::SetConstraints(Rigidbody* rigidbody) {
  if (!rigidbody) return;
  rigidbody->SetConstraints(RigidbodyConstraints::None);
  rigidbody->SetConstraints(
      RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionZ |
      RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
}
