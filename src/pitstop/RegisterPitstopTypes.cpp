#include "pitstop/RegisterPitstopTypes.h"

#include "pitstop/CarPartPanel.h"
#include "pitstop/CarPartToFix.h"
#include "pitstop/FireExtinguisherProgressBar.h"
#include "pitstop/GasAmountProgressBar.h"
#include "pitstop/RepairController.h"
#include "pitstop/RepairPlace.h"
#include "pitstop/RepairProgressCircle.h"
#include "pitstop/RepairmentDone.h"
#include "pitstop/TireIntegrityProgressBar.h"
#include "pitstop/ToolType.h"
#include "platform/content/Registry.h"

void RegisterPitstopTypes(Registry& registry) {
  registry.Enum<ToolType>("ToolType", {{"Tire", ToolType::Tire},
                                       {"FireExtinguisher", ToolType::FireExtinguisher},
                                       {"GasHose", ToolType::GasHose}});
  registry.Component<TireIntegrityProgressBar>("TireIntegrityProgressBar");
  registry.Component<FireExtinguisherProgressBar>("FireExtinguisherProgressBar");
  registry.Component<GasAmountProgressBar>("GasAmountProgressBar");
  registry.Component<CarPartToFix>("CarPartToFix");
  registry.Component<RepairController>("RepairController");
  registry.Component<RepairProgressCircle>("RepairProgressCircle");
  registry.Component<RepairmentDone>("RepairmentDone");
  registry.Component<RepairPlace>("RepairPlace");
  registry.Component<CarPartPanel>("CarPartPanel");
}
