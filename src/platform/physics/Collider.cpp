/*
 * Ties a collider's lifetime to the physics world: enabling adds it, disabling or destroying
 * removes it, and a trigger or shape change makes the world attach it afresh.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Collider::Collider() = default;

Collider::~Collider() {
  // The world lists colliders by raw pointer, so the entry must go before the memory does.
  if (_actor) PhysicsWorld::Get().RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == _isTrigger) return;
  _isTrigger = trigger;
  PhysicsWorld::Get().RefreshCollider(this);
}

Rigidbody* Collider::AttachedRigidbody() const { return _actor ? _actor->body : nullptr; }

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }
void Collider::OnDisable() { PhysicsWorld::Get().RemoveCollider(this); }
void Collider::OnDestroy() { PhysicsWorld::Get().RemoveCollider(this); }

void Collider::ShapeChanged() { PhysicsWorld::Get().RefreshCollider(this); }
