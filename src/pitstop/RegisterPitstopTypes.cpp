#include "pitstop/RegisterPitstopTypes.h"

#include "pitstop/FireExtinguisherProgressBar.h"
#include "pitstop/GasAmountProgressBar.h"
#include "pitstop/TireIntegrityProgressBar.h"
#include "platform/content/Registry.h"

void RegisterPitstopTypes(Registry& registry) {
  registry.Component<TireIntegrityProgressBar>("TireIntegrityProgressBar");
  registry.Component<FireExtinguisherProgressBar>("FireExtinguisherProgressBar");
  registry.Component<GasAmountProgressBar>("GasAmountProgressBar");
}
