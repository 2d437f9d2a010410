#pragma once
// One lesson of the pit-stop tutorial, for one kind of repair: a finger points at the
// shelf with the right tool until the mechanic carries it, then at every broken part of
// the kind; no finger while he repairs; finished once every part of the kind is fixed.
#include <memory>
#include <vector>

#include "core/ObjectPool.h"
#include "core/StateMachine.h"
#include "pitstop/CarPartToFix.h"
#include "pitstop/HideState.h"
#include "pitstop/IRepairShelf.h"
#include "pitstop/Stickman.h"
#include "platform/core/Event.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "tutorial/FinishTutorialState.h"
#include "tutorial/PointToPartsState.h"
#include "tutorial/PointToShelfState.h"
#include "tutorial/UIElementPlacer.h"

class Tutorial {
 public:
  Tutorial(std::vector<Ref<CarPartToFix>> parts, GameObject* shelfObject, Stickman* stickman,
           ObjectPool<UIElementPlacer>* fingerPool);

  Event<> TutorialFinished;

  /// Builds the state machine, once.
  void Init();
  /// Runs the lesson for a frame (initialising it on the first).
  void Tick();
  /// Raises TutorialFinished.
  void FinishTutorial();

  bool AllFixed() const;
  IState* CurrentState() const { return _stateMachine.CurrentState(); }

 private:
  bool HasTool() const;
  bool IsRepairing() const;

  std::vector<Ref<CarPartToFix>> _partsToFix;
  Ref<GameObject> _repairShelfObject;
  Ref<IRepairShelf> _repairShelf;
  Ref<Stickman> _stickman;
  ObjectPool<UIElementPlacer>* _fingerPool;  // the controller's
  bool _isInit = false;
  StateMachine _stateMachine;
  std::unique_ptr<PointToShelfState> _pointToShelf;
  std::unique_ptr<PointToPartsState> _pointToParts;
  std::unique_ptr<HideState> _hide;
  std::unique_ptr<FinishTutorialState> _finish;
};
