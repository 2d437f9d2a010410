/*
 * Registers the computer cars' components by name; forward declarations are enough for these
 * calls.
 */
#include "ai/RegisterAiTypes.h"

#include "platform/content/Registry.h"

class CarAI;
class CarAIHealth;
class FinishLineDetector;

void RegisterAiTypes(Registry& registry) {
  registry.Component<CarAI>("CarAI");
  registry.Component<CarAIHealth>("CarAIHealth");
  registry.Component<FinishLineDetector>("FinishLineDetector");
}
