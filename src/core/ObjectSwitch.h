#pragma once
// Switches a list of scene objects on or off from a scene's callback lists: the broken
// look of a pit-stop part (a flat tire, flames, a fuel sign) comes on when the part
// breaks and goes when it is fixed.
#include <vector>

#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class ObjectSwitch : public Behaviour {
 public:
  /// Every listed object that still exists becomes active.
  void SwitchOn();
  /// Every listed object that still exists becomes inactive.
  void SwitchOff();

  static void Describe(TypeInfo<ObjectSwitch>& t);

 private:
  std::vector<Ref<GameObject>> _objects;
};
