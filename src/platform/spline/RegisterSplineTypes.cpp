/*
 * Hands SplinePath to the given registry as a component under its own name.
 */
#include "platform/spline/RegisterSplineTypes.h"

#include "platform/content/Registry.h"
#include "platform/spline/SplinePath.h"

void RegisterSplineTypes(Registry& registry) { registry.Component<SplinePath>("SplinePath"); }
