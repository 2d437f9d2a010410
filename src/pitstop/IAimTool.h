#pragma once
// A tool that points at the part it works on.
class CarPartToFix;

class IAimTool {
 public:
  virtual ~IAimTool() = default;
  virtual void AimAtCarPart(CarPartToFix* carPart) = 0;
};
