// The save's life under any sequence of events: saves soon (the writer thread) and at
// once, waits, loads, the file damaged, replaced by a folder or removed between them, and
// a second game asking for the data folder. Never a crash or a hang; a second lock on the
// folder is always refused while the game holds it; and once a save has gone through and
// nothing has touched the file since, a load gives back exactly the record saved.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/ContentError.h"
#include "platform/core/Debug.h"
#include "platform/persist/DataFolder.h"
#include "platform/persist/FolderLock.h"
#include "progress/SaveData.h"
#include "progress/SaveSystem.h"

namespace {
// Reads the input a byte at a time; zeros once it runs out.
struct Bytes {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool More() const { return at < size; }
  uint8_t Next() { return at < size ? data[at++] : 0; }
};

SaveData RecordFrom(Bytes& in) {
  const auto level = [&] { return 1 + in.Next() % 4; };
  const auto flag = [&] { return (in.Next() & 1) != 0; };
  return SaveData(level(), level(), level(), level(), in.Next() % 4, in.Next() * 97, flag(), flag(),
                  flag(), flag(), in.Next() % 50, flag(), 1 + in.Next() % 3);
}

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pitlane-fuzz-save-" + std::to_string(getpid()));
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  Debug::SetLevel(LogLevel::Off);
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
  DataFolder::SetOverride(Folder().string());
  SaveSystem::Reset();
  const std::string file = SaveSystem::Path();
  std::optional<FolderLock> lock;
  lock.emplace(Folder().string());  // the game's own, for the whole run

  std::optional<SaveData> expected;  // the last record handed to a save
  bool touched = false;              // the file was changed behind the game's back since
  Bytes in{data, size};
  for (int step = 0; step < 64 && in.More(); ++step) {
    switch (in.Next() % 8) {
      case 0: {  // a change of progress, saved on the writer thread
        const SaveData record = RecordFrom(in);
        if (!expected || !(record == *expected)) touched = false;
        expected = record;
        SaveSystem::SaveSoon(record);
        break;
      }
      case 1: {  // saved at once (quit, focus lost)
        const SaveData record = RecordFrom(in);
        expected = record;
        touched = false;
        SaveSystem::SaveData(record);
        break;
      }
      case 2:
        SaveSystem::Flush();
        break;
      case 3: {  // the file damaged: some bytes written over it
        SaveSystem::Flush();
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (int n = in.Next() % 40; n > 0; --n) out.put(static_cast<char>(in.Next()));
        touched = true;
        break;
      }
      case 4:  // a folder where the file should be
        SaveSystem::Flush();
        fs::remove_all(file, ignored);
        fs::create_directories(file, ignored);
        touched = true;
        break;
      case 5:
        SaveSystem::Flush();
        fs::remove_all(file, ignored);
        touched = true;
        break;
      case 6: {  // a load: what was saved, when nothing got in the way
        SaveSystem::Flush();
        const bool clean = expected && !touched && SaveSystem::UnsavedReason().empty();
        const std::optional<SaveData> loaded = SaveSystem::TryLoadData();
        if (clean && !(loaded && *loaded == *expected)) std::abort();
        break;
      }
      case 7:  // a second game on the same folder is refused while this one plays
        try {
          FolderLock second(Folder().string());
          std::abort();
        } catch (const ContentError&) {
        }
        break;
    }
  }
  SaveSystem::Flush();
  lock.reset();
  SaveSystem::Reset();
  fs::remove_all(Folder(), ignored);
  return 0;
}
