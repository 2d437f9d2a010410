/*
 * Awake must run before Update, which uses the machine unchecked.
 */
#include "core/Entity.h"

void Entity::Awake() {
  if (!_stateMachine) _stateMachine = std::make_unique<StateMachine>();
}

void Entity::Update() { _stateMachine->Tick(); }
