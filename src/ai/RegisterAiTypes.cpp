/*
 * Ties three component classes to name strings in the registry; a component is found only under
 * the exact string given here.
 */
#include "ai/RegisterAiTypes.h"

#include "ai/CarAI.h"
#include "ai/CarAIHealth.h"
#include "ai/FinishLineDetector.h"
#include "platform/content/Registry.h"

void RegisterAiTypes(Registry& registry) {
  registry.Component<CarAI>("CarAI");
  registry.Component<CarAIHealth>("CarAIHealth");
  registry.Component<FinishLineDetector>("FinishLineDetector");
}
