#include "progress/SaveSystem.h"

#include <sys/stat.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/core/Debug.h"
#include "platform/host/Host.h"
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
// The record last written, queued or loaded: SaveSoon skips a record equal to it.
std::optional<::SaveData> g_lastRecord;

// The writer thread: one slot for the next bytes (a newer record replaces what waits) and
// one for the outcome of the last write, taken up on the game's thread by Collect.
class Writer {
 public:
  ~Writer() {
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
  }
  void Post(std::string path, std::vector<uint8_t> bytes) {
    if (!Host::HasThreads()) {
      // The web build has no threads: the write goes to the browser's file system in
      // memory at once (copied on to IndexedDB by the host), well inside a frame.
      std::string error = Write(path, bytes);
      std::lock_guard<std::mutex> lock(_mutex);
      _outcome = std::move(error);
      return;
    }
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _path = std::move(path);
      _bytes = std::move(bytes);
      _queued = true;
      if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _wake.notify_all();
  }
  void WaitIdle() {
    std::unique_lock<std::mutex> lock(_mutex);
    _idle.wait(lock, [this] { return !_queued && !_writing; });
  }
  bool Busy() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _queued || _writing;
  }
  // The outcome of writes finished since the last call: empty when none finished, else
  // the error of the last one ("" when it succeeded).
  std::optional<std::string> TakeOutcome() {
    std::lock_guard<std::mutex> lock(_mutex);
    std::optional<std::string> outcome = std::move(_outcome);
    _outcome.reset();
    return outcome;
  }

 private:
  // The write itself: "" when it succeeded, else what went wrong.
  static std::string Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    try {
      AtomicFile::Write(path, bytes);
    } catch (const ContentError& e) {
      return std::string("cannot save: ") + e.what();
    }
    return "";
  }

  void Run() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
      _wake.wait(lock, [this] { return _queued || _stopping; });
      if (!_queued) return;
      const std::string path = std::move(_path);
      const std::vector<uint8_t> bytes = std::move(_bytes);
      _queued = false;
      _writing = true;
      lock.unlock();
      const std::string error = Write(path, bytes);
      lock.lock();
      _writing = false;
      _outcome = error;
      if (!_queued) _idle.notify_all();
    }
  }

  std::mutex _mutex;
  std::condition_variable _wake, _idle;
  std::thread _thread;
  std::string _path;
  std::vector<uint8_t> _bytes;
  bool _queued = false, _writing = false, _stopping = false;
  std::optional<std::string> _outcome;
};

Writer& TheWriter() {
  static Writer writer;
  return writer;
}

void Report(const std::string& message) { Debug::LogErrorOnce(message, g_lastError); }

// Takes up what the writer thread did; with `wait`, once it has finished everything.
void Collect(bool wait) {
  if (wait) TheWriter().WaitIdle();
  const std::optional<std::string> outcome = TheWriter().TakeOutcome();
  if (!outcome) return;
  if (!outcome->empty()) {
    Report(*outcome);
    return;
  }
  g_lastError.clear();
  g_inSession = true;
  if (!TheWriter().Busy()) g_unsaved = false;
}

// Moves an unreadable file out of the way so that the next save cannot destroy it.
void SetAside(const std::string& path, const std::string& reason) {
  bool moved = false;
  const std::string what = AtomicFile::KeepAside(path, "save file", reason, moved);
  g_unreadableInPlace = moved ? std::string() : path;
  Report(what + (moved ? "; progress starts from a new save"
                       : "; it will not be overwritten, so progress is not saved"));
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
  Collect(/*wait=*/true);
  const std::string path = Path();
  g_unsaved = true;  // until the new bytes are in place
  g_lastRecord = data;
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

void SaveSystem::SaveSoon(const ::SaveData& data) {
  Collect(/*wait=*/false);
  if (g_lastRecord == data) return;
  // An unreadable file in the way is moved aside, or kept, by the synchronous save.
  if (!g_unreadableInPlace.empty()) {
    SaveData(data);
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(DataFolder::Path(), ec);
  if (ec) {
    SaveData(data);  // which says why
    return;
  }
  g_lastRecord = data;
  g_unsaved = true;  // until the writer has put the bytes in place
#if defined(__EMSCRIPTEN__)
  SaveData(data);  // no threads there: small enough to write at once
#else
  TheWriter().Post(Path(), SaveDataCodec::Encode(data));
#endif
}

void SaveSystem::NoteApplied(const ::SaveData& data) { g_lastRecord = data; }

void SaveSystem::Flush() { Collect(/*wait=*/true); }

std::string SaveSystem::LastSaveError() {
  Collect(/*wait=*/false);
  return g_unsaved ? g_lastError : std::string();
}

std::string SaveSystem::UnsavedReason() {
  Collect(/*wait=*/true);
  if (!g_unsaved) return "";
  return g_lastError.empty() ? "the save file could not be written" : g_lastError;
}

::SaveData SaveSystem::LoadData() { return TryLoadData().value_or(::SaveData()); }

std::optional<::SaveData> SaveSystem::TryLoadData() {
  Collect(/*wait=*/true);
  bool foreign = false;
  std::optional<::SaveData> data = ReadFile(foreign);
  // Mid-run, a file gone bad must not wipe the session: what the game holds is now the
  // only copy of its progress, and a load keeps it until a save puts it back on disk.
  if (g_inSession && (!data || foreign)) {
    g_unsaved = true;
    return std::nullopt;
  }
  if (data) {
    g_inSession = true;
    g_lastRecord = data;
  }
  return data;
}

bool SaveSystem::HasUnsavedProgress() {
  Collect(/*wait=*/false);
  return g_unsaved;
}

void SaveSystem::Reset() {
  Collect(/*wait=*/true);
  g_lastRecord.reset();
  g_lastError.clear();
  g_unreadableInPlace.clear();
  g_inSession = false;
  g_unsaved = false;
}
