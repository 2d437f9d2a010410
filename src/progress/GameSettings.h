#pragma once
// The player's settings: sound, vibration, reduced motion and the pit-stop joystick's
// side. They live in "settings.json" beside the save (the save's own format is left as it
// is), are read once at start and written the moment one changes, never half-written.
// A file that cannot be read, or holds a value this game does not know, is moved aside as
// "settings.json.unreadable-<UTC time>" with one line naming what was wrong, and the
// defaults apply. Sound is handed to the mixer; a muted run (--mute) stays silent anyway.
#include <string>

#include "platform/core/Event.h"

enum class JoystickSide { Right, Left };

class GameSettings {
 public:
  static constexpr const char* FileName = "settings.json";
  /// No settings file is bigger; a bigger one is unreadable.
  static constexpr size_t MaxFileSize = 4 * 1024;

  /// The file's full path: the data folder followed by "/settings.json".
  static std::string Path();
  /// Reads the file (the defaults when there is none) and applies the sound setting.
  static void Load();

  static bool SoundOn();
  static void SetSoundOn(bool on);
  /// Whether the device buzzes on a hit (where it can: a phone's browser).
  static bool VibrationOn();
  static void SetVibrationOn(bool on);
  /// No camera shake or other motion that is only there for effect.
  static bool ReducedMotion();
  static void SetReducedMotion(bool on);
  /// Where the pit stop's joystick takes the finger.
  static JoystickSide Joystick();
  static void SetJoystick(JoystickSide side);

  /// Raised after any setting changed (and was written).
  static inline Event<> Changed;

  /// The last problem met reading or writing the file, empty when none (tests, logs).
  static std::string LastProblem();
  /// Back to the defaults with nothing read (a new run, or a test).
  static void Reset();
};
