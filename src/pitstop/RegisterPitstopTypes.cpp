/*
 * Enters the pit stop's enum, components and one asset type in the registry, each under a string
 * name. The calls need no component definitions, so nothing here depends on how a component is
 * laid out.
 */
#include "pitstop/RegisterPitstopTypes.h"

#include "pitstop/ToolData.h"
#include "pitstop/ToolType.h"
#include "platform/content/Registry.h"

// Forward declarations are enough for the Component calls below and keep the components' headers
// out. A new component needs a declaration here as well as its own call.
class CarPartPanel;
class CarPartToFix;
class CarPitstop;
class CarPitstopAnimatorController;
class FireExtinguisherProgressBar;
class FireExtinguisherTool;
class GasAmountProgressBar;
class GasHoseTool;
class GasShelf;
class JoystickPlacement;
class MechanicHint;
class PitstopCamera;
class PitstopExitButton;
class PitstopManager;
class PitstopSceneManager;
class PlayerMovement;
class PoolBasedShelf;
class RepairController;
class RepairPlace;
class RepairProgressCircle;
class RepairmentDone;
class Stickman;
class StopwatchStatus;
class TimerPanel;
class TireIntegrityProgressBar;
class TireTool;

void RegisterPitstopTypes(Registry& registry) {
  // Fields such as RepairPlace's _repairItem and PoolBasedShelf's _toolType have this enum type.
  // Each pair ties a name to a value, so a new kind of tool has no registered name until a pair is
  // added.
  registry.Enum<ToolType>("ToolType", {{"Tire", ToolType::Tire},
                                       {"FireExtinguisher", ToolType::FireExtinguisher},
                                       {"GasHose", ToolType::GasHose}});
  // The name is a separate literal: renaming the C++ class leaves it as it was, and a misspelt one
  // still compiles.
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
  // ToolData is registered as an asset type, not a component, and its header is included above.
  registry.AssetType<ToolData>("ToolData");
  registry.Component<TireTool>("TireTool");
  registry.Component<FireExtinguisherTool>("FireExtinguisherTool");
  registry.Component<GasHoseTool>("GasHoseTool");
  registry.Component<PoolBasedShelf>("PoolBasedShelf");
  registry.Component<GasShelf>("GasShelf");
  registry.Component<Stickman>("Stickman");
  registry.Component<PlayerMovement>("PlayerMovement");
}
