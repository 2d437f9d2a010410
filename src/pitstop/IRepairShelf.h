#pragma once
// A place in the pit-stop scene that hands the mechanic tools of one kind.
#include "pitstop/ToolType.h"

class GameObject;

class IRepairShelf {
 public:
  virtual ~IRepairShelf() = default;
  /// The kind of tool it hands out.
  virtual ::ToolType ToolType() const = 0;
  /// The scene object carrying the next tool.
  virtual GameObject* GetTool() = 0;
};
