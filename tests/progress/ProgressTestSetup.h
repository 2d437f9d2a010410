#pragma once
// What every progress test starts from: a scratch data folder for the save file, the
// program-start PlayerStats, and the error log captured instead of printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persist/ScratchFolder.h"
#include "platform/core/Debug.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/DataFolder.h"
#include "platform/scene/Runtime.h"
#include "progress/PlayerStats.h"
#include "progress/SaveSystem.h"

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolder::SetOverride(dir.Path());
    SaveSystem::Reset();
    PlayerStats::Reset();
    Errors().clear();
    Debug::SetSink(&CaptureErrors);
    Debug::SetLevel(LogLevel::Off);  // the expected errors stay off the test output
  }
  void TearDown() override {
    // Scenes still loaded save as they go: into the scratch folder, not the user's.
    Runtime::Shutdown();
    Debug::SetSink(nullptr);
    Debug::SetLevel(LogLevel::Info);
    AtomicFile::SetBeforeRenameHook(nullptr);
    DataFolder::SetOverride("");
    SaveSystem::Reset();
    PlayerStats::Reset();
  }

  /// The error messages logged since the test began.
  static std::vector<std::string>& Errors() {
    static std::vector<std::string> errors;
    return errors;
  }
  std::string SaveFile() const { return dir / "sd.vrox"; }
  /// The unreadable save files set aside in the data folder.
  std::vector<std::string> Aside() const {
    std::vector<std::string> out;
    for (const std::string& n : dir.Entries()) {
      if (n.rfind("sd.vrox.unreadable-", 0) == 0) out.push_back(n);
    }
    return out;
  }

  ScratchFolder dir;

 private:
  static void CaptureErrors(LogLevel level, const std::string& message) {
    if (level == LogLevel::Error) Errors().push_back(message);
  }
};
