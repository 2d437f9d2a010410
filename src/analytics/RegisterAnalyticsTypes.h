#pragma once
// The analytics components, registered by name for scene files.
class Registry;

void RegisterAnalyticsTypes(Registry& registry);
