#pragma once
// The application's persistent data folder, where the save file and the analytics
// log live: the --data-dir flag, else $XDG_DATA_HOME/pitlane, else ~/.local/share/pitlane.
#include <string>

class DataFolder {
 public:
  /// The folder given on the command line (--data-dir); empty goes back to the default.
  static void SetOverride(const std::string& dir);
  /// The data folder now in force. It may not exist yet.
  static std::string Path();
  /// The rule behind Path(): `xdgDataHome` and `home` are the environment's values,
  /// null when unset. A relative or empty $XDG_DATA_HOME is ignored, as its definition asks.
  static std::string Resolve(const std::string& override, const char* xdgDataHome,
                             const char* home);
};
