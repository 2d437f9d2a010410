/*
 * Enters the garage's skill enum and its component types in the registry, each under a text name
 * equal to its C++ name. One call does it all and keeps no state here.
 */
#include "garage/RegisterGarageTypes.h"

#include "garage/UpgradePurchase.h"
#include "platform/content/Registry.h"

// Declarations are enough for the Component calls below, so this code does not depend on the
// components' headers; UpgradePurchase needs its full definition because its values are listed.
class CarGarageSkinChangeController;
class CarQualityPanel;
class CostDisplay;
class GarageHandTutorial;
class GaragePanel;
class GaragePanelSkillProgressBar;
class MoneyCounterText;
class PitstopSpeedGarageSkillProgressBar;
class SkillProgressBar;
class SkillUpdater;
class UpdatesController;
class UpgradeButton;

void RegisterGarageTypes(Registry& registry) {
  // Each text name must stay paired with its own value: a new skill needs an entry here as well as
  // in SkillUpdater's two tables.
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
  registry.Component<PitstopSpeedGarageSkillProgressBar>("PitstopSpeedGarageSkillProgressBar");
  registry.Component<GarageHandTutorial>("GarageHandTutorial");
  registry.Component<UpdatesController>("UpdatesController");
  registry.Component<MoneyCounterText>("MoneyCounterText");
}
