/*
 * Tells the scene-file registry which physics components and enums exist and under what names.
 * Nothing is kept here: one call passes the types straight to the registry, so a type or enum
 * value absent from this list is not registered by it.
 */
#include "platform/physics/RegisterPhysicsTypes.h"

#include "platform/content/Registry.h"
#include "platform/physics/Rigidbody.h"

// Declarations are enough because these classes appear only as template arguments below; no member
// of theirs is used here.
class BoxCollider;
class CapsuleCollider;
class CharacterController;
class SphereCollider;

void RegisterPhysicsTypes(Registry& registry) {
  registry.Component<Rigidbody>("Rigidbody");
  registry.Component<BoxCollider>("BoxCollider");
  registry.Component<SphereCollider>("SphereCollider");
  registry.Component<CapsuleCollider>("CapsuleCollider");
  registry.Component<CharacterController>("CharacterController");
  // The names repeat kConstraintNames in Rigidbody.cpp, which the field codec reads. The two lists
  // are separate, so a new constraint has to be added to both.
  registry.Enum<RigidbodyConstraints>("RigidbodyConstraints",
                                      {{"None", RigidbodyConstraints::None},
                                       {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                       {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                       {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                       {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                       {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                       {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                       {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                       {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                       {"FreezeAll", RigidbodyConstraints::FreezeAll}});
  registry.Enum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                         {"Acceleration", ForceMode::Acceleration},
                                         {"Impulse", ForceMode::Impulse},
                                         {"VelocityChange", ForceMode::VelocityChange}});
}
