#pragma once
// Base of the actors that own a state machine: each frame it ticks the machine once.
// Subclasses override Awake/Update, calling these first.
#include <memory>

#include "core/EntityData.h"
#include "core/IInputController.h"
#include "core/StateMachine.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"

class Entity : public Behaviour {
 public:
  void Awake() override;
  void Update() override;

  StateMachine* GetStateMachine() const { return _stateMachine.get(); }
  const EntityData* GetEntityData() const { return _entityData.get(); }

  template <class T>
  static void DescribeEntity(TypeInfo<T>& t) {
    t.Field("_entityData", &Entity::_entityData);
  }
  static void Describe(TypeInfo<Entity>& t);

 protected:
  AssetRef<EntityData> _entityData;
  std::unique_ptr<StateMachine> _stateMachine;
  IInputController* _inputController = nullptr;  // owned by the subclass
};
