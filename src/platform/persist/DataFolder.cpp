#include "platform/persist/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/host/Host.h"

namespace {
std::string g_override;

// $HOME, else the account's home directory, else null.
const char* HomeDirectory() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, so the account database is asked next.
  if (home && *home) return home;
  // A later getpwuid call may overwrite what pw_dir points to; Resolve copies it into a string at
  // once.
  if (const passwd* pw = getpwuid(getuid())) return pw->pw_dir;
  return nullptr;
}
}  // namespace

void DataFolder::SetOverride(const std::string& dir) { g_override = dir; }

std::string DataFolder::Path() {
  // A host with storage of its own (the browser's) has one folder for it.
  if (g_override.empty() && !Host::DataFolder().empty()) return Host::DataFolder();
  return Resolve(g_override, std::getenv("XDG_DATA_HOME"), HomeDirectory());
}

std::string DataFolder::Resolve(const std::string& override, const char* xdgDataHome,
                                const char* home) {
  if (!override.empty()) return override;
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/pitlane";
  if (home && *home) return std::string(home) + "/.local/share/pitlane";
  return "pitlane-data";  // no home at all: beside the working directory
}
