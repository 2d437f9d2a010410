#pragma once
// The red overlay that flashes when the player's car is hit; the effects side provides it.

class IHurtPanel {
 public:
  virtual ~IHurtPanel() = default;
  /// Plays the flash from its start.
  virtual void PlayHurtAnim() = 0;
};
