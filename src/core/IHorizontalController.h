#pragma once
// The sideways car controllers as the damage models see them.

class IHorizontalController {
 public:
  virtual ~IHorizontalController() = default;
  /// Kept for the damage models; has no effect in either controller.
  virtual void AccountForTiresCondition(float tireIntegrityPercentage) = 0;
};
