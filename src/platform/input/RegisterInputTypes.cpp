/*
 * Registers the two on-screen controls under their scene-file names; forward declarations are
 * enough here.
 */
#include "platform/input/RegisterInputTypes.h"

#include "platform/content/Registry.h"

class AxisDragControl;
class FloatingJoystick;

void RegisterInputTypes(Registry& registry) {
  registry.Component<AxisDragControl>("AxisDragControl");
  registry.Component<FloatingJoystick>("FloatingJoystick");
}
