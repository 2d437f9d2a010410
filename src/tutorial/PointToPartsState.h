#pragma once
// A lesson's second step, with the right tool in hand: a finger over every part of the
// lesson's kind that is still broken.
#include <vector>

#include "core/IState.h"
#include "core/ObjectPool.h"
#include "pitstop/CarPartToFix.h"
#include "platform/scene/Object.h"
#include "tutorial/UIElementPlacer.h"

class PointToPartsState : public IState {
 public:
  PointToPartsState(std::vector<Ref<CarPartToFix>> brokenParts,
                    ObjectPool<UIElementPlacer>* fingerPool)
      : _brokenParts(std::move(brokenParts)), _fingerPool(fingerPool) {}

  void OnEnter() override;
  void Tick() override {}
  void OnExit() override;

 private:
  std::vector<Ref<CarPartToFix>> _brokenParts;  // all the lesson's parts
  ObjectPool<UIElementPlacer>* _fingerPool;
  std::vector<Ref<UIElementPlacer>> _fingers;
};
