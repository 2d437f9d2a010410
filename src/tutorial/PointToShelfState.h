#pragma once
// A lesson's first step: one finger over the shelf that holds the right tool.
#include "core/IState.h"
#include "core/ObjectPool.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "tutorial/UIElementPlacer.h"

class PointToShelfState : public IState {
 public:
  PointToShelfState(GameObject* shelf, ObjectPool<UIElementPlacer>* fingerPool)
      : _shelf(shelf), _fingerPool(fingerPool) {}

  void OnEnter() override;
  void Tick() override {}
  void OnExit() override;

 private:
  Ref<GameObject> _shelf;
  ObjectPool<UIElementPlacer>* _fingerPool;  // the controller's, outlives the lesson
  Ref<UIElementPlacer> _finger;
};
