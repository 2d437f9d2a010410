#pragma once
// What the race camera aims at, as the car states tell it about hits.

class ICameraTarget {
 public:
  virtual ~ICameraTarget() = default;
  /// The car was hit (true) or has recovered (false).
  virtual void OnHitStateChanged(bool isHit) = 0;
};
