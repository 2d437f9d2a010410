/*
 * StartRepair stores the tool and part, then sets both working if the part accepts that kind of
 * tool. The repair ends through DropRepair, which keeps the pair, or OnPartFixed, which clears it.
 * The events are static, so the progress circle and the mechanic listen without holding a
 * controller.
 */
#include "pitstop/RepairController.h"

#include "pitstop/CarPartToFix.h"
#include "pitstop/IShelfTool.h"
#include "pitstop/ITool.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void RepairController::Describe(TypeInfo<RepairController>& t) {
  t.Field("_repairmentDone", &RepairController::_repairmentDone);
  t.Method("DropRepair", &RepairController::DropRepair);
  t.Method("OnPartFixed", &RepairController::OnPartFixed);
}

template struct RegisteredType<RepairController>;

void RepairController::StartRepair(ITool* tool, CarPartToFix* part) {
  _currentTool = tool;
  _currentPart = part;
  // The check comes after the pair is stored, so a refused pair replaces the previous one too.
  if (!tool || !part || !part->TryRepair(tool->ItemType())) return;
  tool->UseTool();
  part->StartRepair(tool->ToolSkillLevel());
  StartedRepair.Invoke();
}

void RepairController::DropRepair() {
  ITool* tool = _currentTool.Get();
  CarPartToFix* part = _currentPart.Get();
  if (!tool || !part) return;
  part->StopRepair();
  tool->FinishUseTool();
  StoppedRepair.Invoke();
}

// The pair is emptied here, so the DropRepair that follows when the mechanic's repair
// state ends does nothing and raises no second StoppedRepair.
void RepairController::OnPartFixed() {
  StoppedRepair.Invoke();
  ITool* tool = _currentTool.Get();
  // A shelf tool gets only ReturnToShelf; FinishUseTool is called here just for the other kinds.
  if (auto* shelfTool = dynamic_cast<IShelfTool*>(tool)) {
    shelfTool->ReturnToShelf();
  } else if (tool) {
    tool->FinishUseTool();
  }
  _currentTool.Reset();
  _currentPart.Reset();
  if (_repairmentDone) _repairmentDone->SetActive(true);
}
