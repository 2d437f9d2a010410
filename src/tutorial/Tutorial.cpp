/*
 * Drives the lesson with a state machine whose conditions poll the stickman and the parts. The
 * usual path runs from the shelf to the parts, then to no finger during a repair, and back to
 * whichever pointer fits the tool in hand while something is still broken. The finish can be
 * reached from the other states, and FinishTutorial notifies the subscribers.
 */
#include "tutorial/Tutorial.h"

#include "pitstop/ITool.h"

Tutorial::Tutorial(std::vector<Ref<CarPartToFix>> parts, GameObject* shelfObject,
                   Stickman* stickman, ObjectPool<UIElementPlacer>* fingerPool)
    : _partsToFix(std::move(parts)),
      _repairShelfObject(shelfObject),
      _repairShelf(shelfObject ? shelfObject->GetComponentInChildren<IRepairShelf>(true) : nullptr),
      _stickman(stickman),
      _fingerPool(fingerPool) {}

void Tutorial::Init() {
  if (_isInit) return;
  _isInit = true;
  std::optional<ToolType> kind;
  if (_repairShelf) kind = _repairShelf->ToolType();
  _pointToShelf = std::make_unique<PointToShelfState>(_repairShelfObject.Get(), _fingerPool);
  _pointToParts = std::make_unique<PointToPartsState>(_partsToFix, _fingerPool);
  _hide = std::make_unique<HideState>();
  _finish = std::make_unique<FinishTutorialState>(this, kind);

  auto& sm = _stateMachine;
  sm.AddTransition(_pointToShelf.get(), _pointToParts.get(), [this] { return HasTool(); });
  sm.AddTransition(_pointToParts.get(), _pointToShelf.get(), [this] { return !HasTool(); });
  sm.AddTransition(_pointToParts.get(), _hide.get(), [this] { return IsRepairing(); });
  // Both ways out of hiding require a broken part, so with all fixed only the finish transition
  // applies.
  sm.AddTransition(_hide.get(), _pointToParts.get(),
                   [this] { return !IsRepairing() && HasTool() && !AllFixed(); });
  sm.AddTransition(_hide.get(), _pointToShelf.get(),
                   [this] { return !IsRepairing() && !HasTool() && !AllFixed(); });
  sm.AddAnyTransition(_finish.get(), [this] { return !IsRepairing() && AllFixed(); });
  sm.SetState(_pointToShelf.get());
}

void Tutorial::Tick() {
  Init();
  _stateMachine.Tick();
}

void Tutorial::FinishTutorial() { TutorialFinished.Invoke(); }

// False without a stickman, a tool or a shelf, which keeps the lesson at the shelf state until all
// is fixed.
bool Tutorial::HasTool() const {
  const ITool* tool = _stickman ? _stickman->CurrentTool() : nullptr;
  return tool && _repairShelf && tool->ItemType() == _repairShelf->ToolType();
}

bool Tutorial::IsRepairing() const { return _stickman && _stickman->IsInRepairState(); }

// Null entries are skipped, so a list that is empty or holds only nulls counts as fixed.
bool Tutorial::AllFixed() const {
  for (const Ref<CarPartToFix>& part : _partsToFix)
    if (part && !part->IsFixed()) return false;
  return true;
}
