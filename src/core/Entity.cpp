/*
 * Awake must run before the first Update, which uses the state machine unchecked.
 */
#include "core/Entity.h"

#include "platform/content/TypeInfo.h"

void Entity::Awake() {
  if (!_stateMachine) _stateMachine = std::make_unique<StateMachine>();
}

void Entity::Update() { _stateMachine->Tick(); }

void Entity::Describe(TypeInfo<Entity>& t) { DescribeEntity(t); }
