#pragma once
// Plays the global mixer through the sound card (SDL audio). No device, a headless run
// or a muted game: silence, with one line in the log at most, never an error.
class AudioOutput {
 public:
  /// Opens the default device unless `headless` or `muted`; true when sound plays.
  static bool Open(bool headless, bool muted);
  /// Closes the device (at quit); nothing when none is open.
  static void Close();
  static bool IsOpen();
};
