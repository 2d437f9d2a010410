#include "platform/persist/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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
  const std::vector<std::string> left = dir.Entries();  // "f" and what the crash left
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[1].rfind("f.tmp-", 0), 0u) << left[1];
  EXPECT_EQ(ReadBytes(dir / left[1]), kNew);
  // The next write clears the leftover temporary file.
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

// Names that are no regular file: reading one must neither block (a pipe with no writer)
// nor run on forever (a device), and the error says what the name is.
struct SpecialFile {
  const char* name;
  void (*make)(const std::string& path);
  const char* kind;
};
void PrintTo(const SpecialFile& c, std::ostream* os) { *os << c.name; }

class SpecialFileTest : public ::testing::TestWithParam<SpecialFile> {
 protected:
  ScratchFolder dir;
};

TEST_P(SpecialFileTest, IsNotReadAndSaysWhatItIs) {
  const std::string path = dir / "f";
  GetParam().make(path);
  try {
    AtomicFile::Read(path, 100);
    FAIL() << "read";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot read " + path + ": not a regular file (" + GetParam().kind + ")");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialFileTest,
    ::testing::Values(
        SpecialFile{"NamedPipe",
                    [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                    "a named pipe"},
        SpecialFile{"LinkToADevice",
                    [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
                    "a character device"},
        SpecialFile{"Folder", [](const std::string& p) { std::filesystem::create_directory(p); },
                    "a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever a crash or a stranger left under the temporary name is replaced, not used:
// a pipe would block the write, a link would send it elsewhere.
TEST_F(AtomicFileTest, WriteReplacesAPipeOrALinkUnderTheTemporaryName) {
  const std::string path = dir / "f";
  ASSERT_EQ(::mkfifo(AtomicFile::TempPath(path).c_str(), 0644), 0);
  AtomicFile::Write(path, kOld);
  EXPECT_EQ(ReadBytes(path), kOld);
  WriteBytes(dir / "other", kNew);
  std::filesystem::create_symlink(dir / "other", AtomicFile::TempPath(path));
  AtomicFile::Write(path, kOld);
  EXPECT_EQ(ReadBytes(dir / "other"), kNew);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"f", "other"}));
}

// A name taken where a temporary file would go, by a folder or by a file some other
// writer has open, never stops a write: every write has a name of its own.
struct TakenName {
  const char* name;
  std::string (*where)(const std::string& path);
};

class AtomicFileTakenNameTest : public AtomicFileTest,
                                public ::testing::WithParamInterface<TakenName> {};

TEST_P(AtomicFileTakenNameTest, WriteGoesOnUnderAnotherName) {
  const std::string path = dir / "f";
  const std::string taken = GetParam().where(path);
  std::filesystem::create_directory(taken);
  AtomicFile::Write(path, kOld);
  AtomicFile::Write(path, kNew);
  EXPECT_EQ(ReadBytes(path), kNew);
  EXPECT_TRUE(std::filesystem::is_directory(taken));  // a stranger's folder stays
  EXPECT_EQ(dir.Entries().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AtomicFileTakenNameTest,
    ::testing::Values(TakenName{"TheNextTemporaryName",
                                [](const std::string& p) { return AtomicFile::TempPath(p); }},
                      TakenName{"TheFileNameDotTmp",
                                [](const std::string& p) { return p + ".tmp"; }},
                      TakenName{"TheNameAfterThat",
                                [](const std::string& p) {
                                  const std::string next = AtomicFile::TempPath(p);
                                  const size_t dash = next.rfind('-');
                                  return next.substr(0, dash + 1) +
                                         std::to_string(std::stoul(next.substr(dash + 1)) + 1);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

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

// Writing the bytes a file already holds leaves it alone (no new file renamed over it),
// and clears a temporary file a crash left; different bytes of the same length replace it.
TEST_F(AtomicFileTest, TheSameBytesAgainLeaveTheFileAlone) {
  const std::string path = dir / "f";
  AtomicFile::Write(path, kNew);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  WriteBytes(AtomicFile::TempPath(path), kOld);  // left by a crash
  AtomicFile::Write(path, kNew);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"f"});
  const std::vector<uint8_t> sameLength = {9, 8, 7, 6, 4};
  AtomicFile::Write(path, sameLength);
  EXPECT_EQ(ReadBytes(path), sameLength);
}
