/*
 * Binds both component types to their names; forward declarations are enough for these calls.
 */
#include "analytics/RegisterAnalyticsTypes.h"

#include "platform/content/Registry.h"

class Analytics;
class RaceLevelReporter;

void RegisterAnalyticsTypes(Registry& registry) {
  registry.Component<Analytics>("Analytics");
  registry.Component<RaceLevelReporter>("RaceLevelReporter");
}
