/*
 * Checks which data folder wins: a non-empty flag as given, then an absolute XDG_DATA_HOME, then
 * .local/share under the home folder. Most tests pass the candidates straight to Resolve; the last
 * goes through Path, which draws on the process-wide override and environment and so must restore
 * them.
 */
#include "platform/persist/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(DataFolder, TheFlagComesFirst) {
  EXPECT_EQ(DataFolder::Resolve("/d", "/xdg", "/home/p"), "/d");
  EXPECT_EQ(DataFolder::Resolve("rel/dir", nullptr, nullptr), "rel/dir");
}

TEST(DataFolder, ThenXdgDataHome) {
  EXPECT_EQ(DataFolder::Resolve("", "/xdg", "/home/p"), "/xdg/pitlane");
}

TEST(DataFolder, ARelativeOrEmptyXdgDataHomeIsIgnored) {
  EXPECT_EQ(DataFolder::Resolve("", "xdg", "/home/p"), "/home/p/.local/share/pitlane");
  EXPECT_EQ(DataFolder::Resolve("", "", "/home/p"), "/home/p/.local/share/pitlane");
}

TEST(DataFolder, ThenTheHomeFolder) {
  EXPECT_EQ(DataFolder::Resolve("", nullptr, "/home/p"), "/home/p/.local/share/pitlane");
}

TEST(DataFolder, PathFollowsTheOverrideAndTheEnvironment) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied, because setenv may invalidate the pointer from getenv.
  const std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  DataFolder::SetOverride("");
  EXPECT_EQ(DataFolder::Path(), "/tmp/xdg-test/pitlane");
  DataFolder::SetOverride("/tmp/flag");
  EXPECT_EQ(DataFolder::Path(), "/tmp/flag");
  DataFolder::SetOverride("");
  // A variable that was unset is removed again, not left empty.
  if (oldXdg) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
