/*
 * Enters the garage's upgrade enum and twelve component types in the registry. Each string equals
 * the C++ name, but nothing ties the two together: renaming a class leaves its registered name as
 * it was, and a new component needs its own line here.
 */
#include "garage/RegisterGarageTypes.h"

#include "garage/CarGarageSkinChangeController.h"
#include "garage/CarQualityPanel.h"
#include "garage/CostDisplay.h"
#include "garage/GarageHandTutorial.h"
#include "garage/GaragePanel.h"
#include "garage/GaragePanelSkillProgressBar.h"
#include "garage/MoneyCounterText.h"
#include "garage/PitstopSpeedGarageSkillProgressBar.h"
#include "garage/SkillProgressBar.h"
#include "garage/SkillUpdater.h"
#include "garage/UpdatesController.h"
#include "garage/UpgradeButton.h"
#include "garage/UpgradePurchase.h"
#include "platform/content/Registry.h"

void RegisterGarageTypes(Registry& registry) {
  // The pairs are written by hand, so a new enumerator has no registered name until it is added
  // here.
  registry.Enum<UpgradePurchase>("UpgradePurchase",
                                 {{"CarDurability", UpgradePurchase::CarDurability},
                                  {"TireDurability", UpgradePurchase::TireDurability},
                                  {"GasTankCapacity", UpgradePurchase::GasTankCapacity},
                                  {"PitstopSpeed", UpgradePurchase::PitstopSpeed}});
  registry.Component<SkillUpdater>("SkillUpdater");
  registry.Component<UpgradeButton>("UpgradeButton");
  registry.Component<CostDisplay>("CostDisplay");
  registry.Component<SkillProgressBar>("SkillProgressBar");
  registry.Component<GaragePanel>("GaragePanel");
  registry.Component<CarGarageSkinChangeController>("CarGarageSkinChangeController");
  registry.Component<CarQualityPanel>("CarQualityPanel");
  registry.Component<GaragePanelSkillProgressBar>("GaragePanelSkillProgressBar");
  // Registered on its own although it derives from the bar above; its Describe lists the shared
  // fields again through DescribeGarageBar.
  registry.Component<PitstopSpeedGarageSkillProgressBar>("PitstopSpeedGarageSkillProgressBar");
  registry.Component<GarageHandTutorial>("GarageHandTutorial");
  registry.Component<UpdatesController>("UpdatesController");
  registry.Component<MoneyCounterText>("MoneyCounterText");
}
