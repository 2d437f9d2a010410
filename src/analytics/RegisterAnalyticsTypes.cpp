/*
 * Puts the analytics component and the race reporter into the registry, each under its class name.
 */
#include "analytics/RegisterAnalyticsTypes.h"

#include "analytics/Analytics.h"
#include "analytics/RaceLevelReporter.h"
#include "platform/content/Registry.h"

void RegisterAnalyticsTypes(Registry& registry) {
  registry.Component<Analytics>("Analytics");
  registry.Component<RaceLevelReporter>("RaceLevelReporter");
}
