#pragma once
// The mechanic's side of a repair: starts a part's repair with the tool in hand, drops it
// when the mechanic walks off, and when the part reports itself fixed puts the tool away
// and shows the done marker. Holds at most one (tool, part) pair, cleared only by a
// finished repair.
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class CarPartToFix;
class ITool;

class RepairController : public Behaviour {
 public:
  /// A repair began (the right tool on a broken part).
  static inline Event<> StartedRepair;
  /// A repair ended, dropped or finished.
  static inline Event<> StoppedRepair;

  /// Keeps the pair even when the tool cannot repair the part; only then starts.
  void StartRepair(ITool* tool, CarPartToFix* part);
  /// Interrupts the stored pair's repair; nothing without a full pair.
  void DropRepair();
  /// Called through the part's repair-finished list.
  void OnPartFixed();

  ITool* CurrentTool() const { return _currentTool.Get(); }
  CarPartToFix* CurrentPart() const { return _currentPart.Get(); }

  static void Describe(TypeInfo<RepairController>& t);

 private:
  Ref<GameObject> _repairmentDone;  // the done marker's object
  Ref<ITool> _currentTool;
  Ref<CarPartToFix> _currentPart;
};
