#pragma once
// Marks a place in the pit-stop scene with the kind of tool that is used there.
#include "pitstop/ToolType.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"

class RepairPlace : public Behaviour {
 public:
  ToolType RepairItem() const { return _repairItem; }

  static void Describe(TypeInfo<RepairPlace>& t);

 private:
  ToolType _repairItem = ToolType::Tire;
};
