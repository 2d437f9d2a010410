#include "progress/SaveSystem.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/ContentError.h"
#include "platform/core/Debug.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/DataFolder.h"
#include "progress/SaveDataCodec.h"

namespace {
// The last error logged: the same failure again (each focus change saves) stays quiet
// until something succeeds.
std::string g_lastError;
// An unreadable file that could not be moved aside: saves must not replace it.
std::string g_unreadableInPlace;
// This run has read or written progress: memory holds a session, not just the start values.
bool g_inSession = false;
// Memory holds progress that the file does not.
bool g_unsaved = false;

void Report(const std::string& message) {
  if (message == g_lastError) return;
  g_lastError = message;
  Debug::LogError(message);
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Moves an unreadable file out of the way so that the next save cannot destroy it.
void SetAside(const std::string& path, const std::string& reason) {
  try {
    const std::string aside = AtomicFile::MoveAside(path, path + ".unreadable-" + UtcStamp());
    g_unreadableInPlace.clear();
    Report("save file unreadable (" + reason + "); kept as " + aside +
           "; progress starts from a new save");
  } catch (const ContentError& e) {
    g_unreadableInPlace = path;
    Report("save file unreadable (" + reason + ") and not moved aside (" + e.what() +
           "); it will not be overwritten, so progress is not saved");
  }
}
// The record in the file; the defaults when there is none. Empty when the file cannot be
// read; `foreign` tells of a file holding another class, set aside and read as the defaults.
std::optional<::SaveData> ReadFile(bool& foreign) {
  foreign = false;
  const std::string path = SaveSystem::Path();
  // A write cut short before its rename leaves the old save whole and a stale temporary.
  AtomicFile::RemoveTemp(path);
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ::SaveData();  // the first run
    Report("cannot look for the save file " + path + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::optional<::SaveData> data;
  try {
    data = SaveDataCodec::Decode(AtomicFile::Read(path, SaveSystem::MaxFileSize));
  } catch (const ContentError& e) {
    SetAside(path, e.what());
    return std::nullopt;
  }
  // A message whose root is some other class holds no progress: play on from a new save,
  // but keep that file aside too, since the next save would otherwise replace it.
  if (!data) {
    SetAside(path, "the file holds no SaveData record");
    foreign = true;
    return ::SaveData();
  }
  g_lastError.clear();
  return *data;
}
}  // namespace

std::string SaveSystem::Path() { return DataFolder::Path() + "/" + FileName; }

bool SaveSystem::SaveData(const ::SaveData& data) {
  const std::string path = Path();
  g_unsaved = true;  // until the new bytes are in place
  if (g_unreadableInPlace == path) {
    SetAside(path, "found earlier");
    if (g_unreadableInPlace == path) return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(DataFolder::Path(), ec);
  if (ec) {
    Report("cannot save: cannot create the data folder " + DataFolder::Path() + ": " +
           ec.message());
    return false;
  }
  try {
    AtomicFile::Write(path, SaveDataCodec::Encode(data));
  } catch (const ContentError& e) {
    Report(std::string("cannot save: ") + e.what());
    return false;
  }
  g_lastError.clear();
  g_unsaved = false;
  g_inSession = true;
  return true;
}

::SaveData SaveSystem::LoadData() { return TryLoadData().value_or(::SaveData()); }

std::optional<::SaveData> SaveSystem::TryLoadData() {
  bool foreign = false;
  std::optional<::SaveData> data = ReadFile(foreign);
  // Mid-run, a file gone bad must not wipe the session: what the game holds is now the
  // only copy of its progress, and a load keeps it until a save puts it back on disk.
  if (g_inSession && (!data || foreign)) {
    g_unsaved = true;
    return std::nullopt;
  }
  if (data) g_inSession = true;
  return data;
}

bool SaveSystem::HasUnsavedProgress() { return g_unsaved; }

void SaveSystem::Reset() {
  g_lastError.clear();
  g_unreadableInPlace.clear();
  g_inSession = false;
  g_unsaved = false;
}
