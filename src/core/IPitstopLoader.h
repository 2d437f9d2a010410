#pragma once
// The scene flow as the player's car asks it for the pit stop.

class IPitstopLoader {
 public:
  virtual ~IPitstopLoader() = default;
  /// Loads the pit-stop scene on top of the race.
  virtual void LoadPitStop() = 0;
};
