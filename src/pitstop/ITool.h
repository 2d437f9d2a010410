#pragma once
// What a repair needs of the tool in the mechanic's hand.
#include "pitstop/ToolType.h"

class ITool {
 public:
  virtual ~ITool() = default;
  virtual ToolType ItemType() const = 0;
  /// The mechanic holds it with both hands.
  virtual bool IsTwoHanded() const = 0;
  /// The player car's pit-stop speed level: it sets the repair rate.
  virtual int ToolSkillLevel() const = 0;
  /// The repair with this tool begins.
  virtual void UseTool() = 0;
  /// The repair with this tool ends, finished or not; the tool is back in the hand.
  virtual void FinishUseTool() = 0;
};
