#include "pitstop/RegisterPitstopTypes.h"

#include "pitstop/CarPartPanel.h"
#include "pitstop/CarPartToFix.h"
#include "pitstop/CarPitstop.h"
#include "pitstop/CarPitstopAnimatorController.h"
#include "pitstop/FireExtinguisherProgressBar.h"
#include "pitstop/FireExtinguisherTool.h"
#include "pitstop/GasAmountProgressBar.h"
#include "pitstop/GasHoseTool.h"
#include "pitstop/GasShelf.h"
#include "pitstop/JoystickPlacement.h"
#include "pitstop/MechanicHint.h"
#include "pitstop/PitstopCamera.h"
#include "pitstop/PitstopExitButton.h"
#include "pitstop/PitstopManager.h"
#include "pitstop/PitstopSceneManager.h"
#include "pitstop/PlayerMovement.h"
#include "pitstop/PoolBasedShelf.h"
#include "pitstop/RepairController.h"
#include "pitstop/RepairPlace.h"
#include "pitstop/RepairProgressCircle.h"
#include "pitstop/RepairmentDone.h"
#include "pitstop/Stickman.h"
#include "pitstop/StopwatchStatus.h"
#include "pitstop/TimerPanel.h"
#include "pitstop/TireIntegrityProgressBar.h"
#include "pitstop/TireTool.h"
#include "pitstop/ToolData.h"
#include "pitstop/ToolType.h"
#include "platform/content/Registry.h"

void RegisterPitstopTypes(Registry& registry) {
  registry.Enum<ToolType>("ToolType", {{"Tire", ToolType::Tire},
                                       {"FireExtinguisher", ToolType::FireExtinguisher},
                                       {"GasHose", ToolType::GasHose}});
  registry.Component<TireIntegrityProgressBar>("TireIntegrityProgressBar");
  registry.Component<FireExtinguisherProgressBar>("FireExtinguisherProgressBar");
  registry.Component<GasAmountProgressBar>("GasAmountProgressBar");
  registry.Component<JoystickPlacement>("JoystickPlacement");
  registry.Component<CarPartToFix>("CarPartToFix");
  registry.Component<RepairController>("RepairController");
  registry.Component<RepairProgressCircle>("RepairProgressCircle");
  registry.Component<RepairmentDone>("RepairmentDone");
  registry.Component<MechanicHint>("MechanicHint");
  registry.Component<RepairPlace>("RepairPlace");
  registry.Component<CarPartPanel>("CarPartPanel");
  registry.Component<PitstopExitButton>("PitstopExitButton");
  registry.Component<PitstopManager>("PitstopManager");
  registry.Component<PitstopSceneManager>("PitstopSceneManager");
  registry.Component<CarPitstop>("CarPitstop");
  registry.Component<CarPitstopAnimatorController>("CarPitstopAnimatorController");
  registry.Component<TimerPanel>("TimerPanel");
  registry.Component<StopwatchStatus>("StopwatchStatus");
  registry.Component<PitstopCamera>("PitstopCamera");
  registry.AssetType<ToolData>("ToolData");
  registry.Component<TireTool>("TireTool");
  registry.Component<FireExtinguisherTool>("FireExtinguisherTool");
  registry.Component<GasHoseTool>("GasHoseTool");
  registry.Component<PoolBasedShelf>("PoolBasedShelf");
  registry.Component<GasShelf>("GasShelf");
  registry.Component<Stickman>("Stickman");
  registry.Component<PlayerMovement>("PlayerMovement");
}
