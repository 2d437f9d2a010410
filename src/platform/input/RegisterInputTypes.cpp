/*
 * Adds the two on-screen control classes to the registry, each under its own class name.
 */
#include "platform/input/RegisterInputTypes.h"

#include "platform/content/Registry.h"
#include "platform/input/AxisDragControl.h"
#include "platform/input/FloatingJoystick.h"

void RegisterInputTypes(Registry& registry) {
  registry.Component<AxisDragControl>("AxisDragControl");
  registry.Component<FloatingJoystick>("FloatingJoystick");
}
