#pragma once
// Every animator state and parameter name the game uses, and two interface texts.
// Each name must exist in the matching animator asset.

struct StringContainer {
  static constexpr const char* StickmanAnimatorSpeed = "Speed";
  static constexpr const char* StickmanMoveAnimation = "Running";
  static constexpr const char* StickmanRepairTireAnimation = "Fixing";
  static constexpr const char* StickmanFightFireAnimation = "FireFight_2";
  static constexpr const char* StickmanFuelGasAnimation = "GasRefuel";
  static constexpr const char* StickmanAnimatorTwoHanded = "TwoHanded";
  static constexpr const char* CarPitStopDriveOut = "DriveOut";
  static constexpr const char* CarPitStopSlowDriveOut = "SlowDriveOut";
  static constexpr const char* CarPitstopDriveIn = "DriveIn";
  static constexpr const char* CarPitstopSlowDriveIn = "SlowDriveIn";
  static constexpr const char* DriverDriveAnim = "Drive";
  static constexpr const char* TriggerToDriveOut = "PartsFixed";
  static constexpr const char* HurtAnimation = "Hurt";
  static constexpr const char* Horizontal = "Horizontal";
  static constexpr const char* Max = "MAX";
};
