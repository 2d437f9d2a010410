/*
 * Registers SplinePath under that name, needing only its forward declaration.
 */
#include "platform/spline/RegisterSplineTypes.h"

#include "platform/content/Registry.h"

class SplinePath;

void RegisterSplineTypes(Registry& registry) { registry.Component<SplinePath>("SplinePath"); }
