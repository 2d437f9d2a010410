/*
 * Makes the pit-stop lesson controller, its finger placers, their pool and the pausing card known
 * to the registry, each under the name of its class.
 */
#include "tutorial/RegisterPitstopTutorialTypes.h"

#include "platform/content/Registry.h"
#include "tutorial/PitstopTutorialPanel.h"
#include "tutorial/TutorialController.h"
#include "tutorial/UIElementPlacer.h"
#include "tutorial/UIElementPlacerPool.h"

void RegisterPitstopTutorialTypes(Registry& registry) {
  registry.Component<TutorialController>("TutorialController");
  registry.Component<UIElementPlacer>("UIElementPlacer");
  registry.Component<UIElementPlacerPool>("UIElementPlacerPool");
  registry.Component<PitstopTutorialPanel>("PitstopTutorialPanel");
}
