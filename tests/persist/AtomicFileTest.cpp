#include "platform/persist/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "persist/ScratchFolder.h"
#include "platform/core/ContentError.h"

namespace {

const std::vector<uint8_t> kOld = {1, 2, 3};
const std::vector<uint8_t> kNew = {9, 8, 7, 6, 5};

class AtomicFileTest : public ::testing::Test {
 protected:
  void TearDown() override { AtomicFile::SetBeforeRenameHook(nullptr); }
  ScratchFolder dir;
};

TEST_F(AtomicFileTest, CreatesAndReplacesLeavingNoTemporaryFile) {
  const std::string path = dir / "f";
  AtomicFile::Write(path, kOld);
  EXPECT_EQ(ReadBytes(path), kOld);
  AtomicFile::Write(path, kNew);
  EXPECT_EQ(ReadBytes(path), kNew);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"f"});
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  const std::string path = dir / "f";
  AtomicFile::Write(path, kOld);
  AtomicFile::SetBeforeRenameHook([] { throw ContentError("disk gone"); });
  EXPECT_THROW(AtomicFile::Write(path, kNew), ContentError);
  EXPECT_EQ(ReadBytes(path), kOld);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"f"});
}

TEST_F(AtomicFileTest, ACrashBeforeTheRenameLeavesTheOldFile) {
  const std::string path = dir / "f";
  AtomicFile::Write(path, kOld);
  // The child process dies between writing the new bytes and renaming them into place.
  EXPECT_EXIT(
      {
        AtomicFile::SetBeforeRenameHook([] { _exit(3); });
        AtomicFile::Write(path, kNew);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(ReadBytes(path), kOld);
  EXPECT_EQ(ReadBytes(AtomicFile::TempPath(path)), kNew);  // what the crash left
  // The next write takes the leftover temporary file over.
  AtomicFile::Write(path, kNew);
  EXPECT_EQ(ReadBytes(path), kNew);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"f"});
}

TEST_F(AtomicFileTest, AFailedRenameLeavesNoTemporaryFile) {
  const std::string path = dir / "d";
  std::filesystem::create_directories(path + "/inside");  // a non-empty folder in the way
  EXPECT_THROW(AtomicFile::Write(path, kNew), ContentError);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"d"});
}

TEST_F(AtomicFileTest, WritingIntoAMissingFolderFails) {
  try {
    AtomicFile::Write(dir / "no/such/f", kNew);
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot create"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(AtomicFileTest, ReadsTheWholeFile) {
  std::vector<uint8_t> big(70000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  WriteBytes(dir / "f", big);
  EXPECT_EQ(AtomicFile::Read(dir / "f", big.size()), big);
  WriteBytes(dir / "e", {});
  EXPECT_TRUE(AtomicFile::Read(dir / "e", 10).empty());
}

TEST_F(AtomicFileTest, ReadRefusesFilesOverTheLimitMissingFilesAndFolders) {
  WriteBytes(dir / "f", std::vector<uint8_t>(11));
  EXPECT_THROW(AtomicFile::Read(dir / "f", 10), ContentError);
  EXPECT_EQ(AtomicFile::Read(dir / "f", 11).size(), 11u);
  EXPECT_THROW(AtomicFile::Read(dir / "missing", 10), ContentError);
  EXPECT_THROW(AtomicFile::Read(dir.Path(), 10), ContentError);
}

TEST_F(AtomicFileTest, MoveAsideNeverReplacesAFile) {
  WriteBytes(dir / "f", kOld);
  WriteBytes(dir / "f.aside", {42});
  EXPECT_EQ(AtomicFile::MoveAside(dir / "f", dir / "f.aside"), dir / "f.aside-2");
  EXPECT_EQ(ReadBytes(dir / "f.aside"), std::vector<uint8_t>{42});
  EXPECT_EQ(ReadBytes(dir / "f.aside-2"), kOld);
  WriteBytes(dir / "f", kNew);
  EXPECT_EQ(AtomicFile::MoveAside(dir / "f", dir / "f.aside"), dir / "f.aside-3");
  EXPECT_EQ(ReadBytes(dir / "f.aside-3"), kNew);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"f.aside", "f.aside-2", "f.aside-3"}));
}

TEST_F(AtomicFileTest, MoveAsideMovesFolders) {
  std::filesystem::create_directories(dir / "d/x");
  EXPECT_EQ(AtomicFile::MoveAside(dir / "d", dir / "d.aside"), dir / "d.aside");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "d.aside/x"));
}

TEST_F(AtomicFileTest, MoveAsideOfAMissingFileFails) {
  EXPECT_THROW(AtomicFile::MoveAside(dir / "missing", dir / "aside"), ContentError);
}

}  // namespace
