#pragma once
// What one kind of tool is: its kind and whether the mechanic needs both hands for it.
#include "pitstop/ToolType.h"
#include "platform/content/Asset.h"
#include "platform/content/TypeInfoFwd.h"

class ToolData : public Asset {
 public:
  ::ToolType ToolType() const { return _toolType; }
  bool IsTwoHanded() const { return _isTwoHanded; }

  static void Describe(TypeInfo<ToolData>& t);

 private:
  ::ToolType _toolType = ::ToolType::Tire;
  bool _isTwoHanded = false;
};
