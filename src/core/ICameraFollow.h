#pragma once
// The race camera as the race's start and car states drive it.

class ICameraFollow {
 public:
  virtual ~ICameraFollow() = default;
  /// True while the car is knocked about: the camera's rotation then comes from the car root.
  virtual void SetIgnoreCarRotation(bool value) = 0;
  /// Restarts the follow rate from 0 and ramps it up to the default.
  virtual void IncreaseLerpValue() = 0;
  /// Switches the camera's following on or off.
  virtual void SetFollowing(bool following) = 0;
};
