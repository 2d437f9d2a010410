#pragma once
// One guided step of the tutorial race.

class IRaceTutorial {
 public:
  virtual ~IRaceTutorial() = default;
  /// The step may start.
  virtual bool StartCondition() const = 0;
  /// The step is done.
  virtual bool EndCondition() const = 0;
  /// Once, when the step starts.
  virtual void StartTutorial() = 0;
  /// Every frame while the step is current.
  virtual void Tick() = 0;
  /// Once, when the step ends.
  virtual void EndTutorial() = 0;
  /// The pit stop is due (the player is on the way in): a step still waiting for the
  /// player ends at once, so that the card about the pit lane is not missed for it.
  virtual void GiveWay() {}
};
