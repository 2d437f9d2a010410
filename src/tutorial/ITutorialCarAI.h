#pragma once
// A tutorial car the race tutorial releases once the player is back from the pit stop.

class ITutorialCarAI {
 public:
  virtual ~ITutorialCarAI() = default;
  /// From driving straight to racing: a new speed and the computer cars' steering.
  virtual void SwitchInputController() = 0;
};
