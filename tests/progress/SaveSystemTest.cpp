/*
 * Runs SaveSystem against real files in a scratch folder: plain round trips, then missing,
 * foreign, damaged and oversized files, then saves that fail or die part-way. TryLoadData returns
 * nullopt when the file could not be read, where LoadData falls back to the defaults, so the tests
 * pick the call by which outcome they need to see. Failures come from a hook run just before the
 * new file is renamed into place, or from a data folder that cannot be made. The ProgressTest
 * fixture resets the save state, hook and folder around each test, so error counts and folder
 * listings start empty.
 */
#include "progress/SaveSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <set>

#include "persist/ScratchFolder.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/DataFolder.h"
#include "platform/persist/NrbfWriter.h"
#include "progress/ProgressTestSetup.h"
#include "progress/SaveDataCodec.h"

namespace {

// "20250101T120000Z": a UTC time, basic ISO 8601 form (no colons, fit for file names).
bool IsUtcStamp(const std::string& s) {
  // The length test comes first so that indexes 8 and 15 are in range. Eight date digits fill 0 to
  // 7 and six time digits fill 9 to 14.
  if (s.size() != 16 || s[8] != 'T' || s[15] != 'Z') return false;
  for (size_t i = 0; i < 15; ++i) {
    // The cast matters: isdigit is undefined for a negative char.
    if (i != 8 && !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

// Must match savedata-midgame.bin value for value, because SaveThenLoad compares the saved bytes
// with that fixture. Its values differ from the defaults, so a load that fell back to them would
// be noticed.
const SaveData kMidGame(3, 2, 4, 1, 1, 5234, true, true, true, false, 7, true, 3);

using SaveSystemTest = ProgressTest;

TEST_F(SaveSystemTest, PathIsTheDataFolderAndTheFileName) {
  EXPECT_EQ(SaveSystem::Path(), dir.Path() + "/sd.vrox");
}

TEST_F(SaveSystemTest, NoFileLoadsTheDefaultsAndCreatesNothing) {
  EXPECT_EQ(SaveSystem::LoadData(), SaveData());
  // A missing file is not a failure: the result is the defaults, not nullopt.
  EXPECT_EQ(SaveSystem::TryLoadData(), SaveData());
  EXPECT_TRUE(dir.Entries().empty());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveSystemTest, SaveThenLoad) {
  ASSERT_TRUE(SaveSystem::SaveData(kMidGame));
  EXPECT_EQ(SaveSystem::LoadData(), kMidGame);
  // Comparing with a stored fixture pins the file format itself; a round trip alone would pass if
  // writer and reader changed together.
  EXPECT_EQ(ReadBytes(SaveFile()), ReadBytes(FixturePath("savedata-midgame.bin")));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"sd.vrox"});
}

TEST_F(SaveSystemTest, SavingTwiceGivesIdenticalFiles) {
  ASSERT_TRUE(SaveSystem::SaveData(kMidGame));
  const std::vector<uint8_t> first = ReadBytes(SaveFile());
  // Nothing that varies between saves, such as a time, may enter the file.
  ASSERT_TRUE(SaveSystem::SaveData(kMidGame));
  EXPECT_EQ(ReadBytes(SaveFile()), first);
}

TEST_F(SaveSystemTest, SaveCreatesTheDataFolder) {
  // None of the three levels exists yet, so the save has to make the parents too.
  DataFolder::SetOverride(dir / "a/b/pitlane");
  ASSERT_TRUE(SaveSystem::SaveData(kMidGame));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "a/b/pitlane/sd.vrox"));
}

TEST_F(SaveSystemTest, FixturesLoad) {
  WriteBytes(SaveFile(), ReadBytes(FixturePath("savedata-out-of-range.bin")));
  const SaveData d = SaveSystem::LoadData();
  EXPECT_EQ(d.MoneyCount(), 2000000);  // raw: the handler clamps
  EXPECT_EQ(d.CarSkinIndex(), -1);
  WriteBytes(SaveFile(), ReadBytes(FixturePath("savedata-other-library.bin")));
  EXPECT_EQ(SaveSystem::LoadData(), SaveData());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveSystemTest, AnotherRootClassLoadsTheDefaultsAndIsKeptAside) {
  Nrbf::ClassObject other;
  other.name = "Settings";
  other.library = SaveDataCodec::LibraryName;
  other.members.push_back({"volume", int32_t{5}});
  const std::vector<uint8_t> bytes = NrbfWriter::WriteClass(other);
  WriteBytes(SaveFile(), bytes);
  // The bytes decode but hold another class, so this gives the defaults, not the nullopt that junk
  // gives; the file is still moved aside and logged.
  EXPECT_EQ(SaveSystem::TryLoadData(), SaveData());
  // Not ours to overwrite: the next save must not destroy it.
  ASSERT_EQ(Aside().size(), 1u);
  EXPECT_EQ(ReadBytes(dir / Aside()[0]), bytes);
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(SaveSystemTest, AnUnreadableFileIsMovedAsideAndLoggedOnce) {
  const std::vector<uint8_t> junk = {0, 1, 2, 3, 4, 5, 6, 7};
  WriteBytes(SaveFile(), junk);
  EXPECT_EQ(SaveSystem::TryLoadData(), std::nullopt);
  ASSERT_EQ(Aside().size(), 1u);
  const std::string aside = Aside()[0];
  // With the prefix cut off, only the stamp may remain: a lone file gets no -2 suffix.
  EXPECT_TRUE(IsUtcStamp(aside.substr(std::string("sd.vrox.unreadable-").size()))) << aside;
  EXPECT_EQ(ReadBytes(dir / aside), junk);
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find(aside), std::string::npos) << Errors()[0];
  EXPECT_NE(Errors()[0].find("unexpected end of data"), std::string::npos) << Errors()[0];

  // Afterwards there is no file: defaults, quietly; the next save makes a new file.
  EXPECT_EQ(SaveSystem::LoadData(), SaveData());
  EXPECT_EQ(Errors().size(), 1u);
  ASSERT_TRUE(SaveSystem::SaveData(kMidGame));
  EXPECT_EQ(SaveSystem::LoadData(), kMidGame);
  EXPECT_EQ(ReadBytes(dir / aside), junk);
}

TEST_F(SaveSystemTest, LoadDataGivesTheDefaultsForAnUnreadableFile) {
  std::vector<uint8_t> bytes = ReadBytes(FixturePath("savedata-midgame.bin"));
  // One missing byte at the end is enough to reject the whole file; no partly read values are
  // returned.
  bytes.resize(bytes.size() - 1);
  WriteBytes(SaveFile(), bytes);
  EXPECT_EQ(SaveSystem::LoadData(), SaveData());
  EXPECT_EQ(Aside().size(), 1u);
}

TEST_F(SaveSystemTest, UnreadableFilesSetAsideNeverReplaceEachOther) {
  for (uint8_t i = 0; i < 3; ++i) {
    // The second byte differs each time (0, 1, 2), so a replaced file would show up below as fewer
    // distinct contents.
    WriteBytes(SaveFile(), {0x42, i});
    EXPECT_EQ(SaveSystem::TryLoadData(), std::nullopt);
  }
  const std::vector<std::string> aside = Aside();
  ASSERT_EQ(aside.size(), 3u);     // within one second they take -2, -3
  std::set<std::string> contents;  // bytes as text: gcc 12 -O3 misreads a set of vectors
  for (const std::string& n : aside) {
    const std::vector<uint8_t> bytes = ReadBytes(dir / n);
    contents.emplace(bytes.begin(), bytes.end());
  }
  EXPECT_EQ(contents.size(), 3u);
  EXPECT_EQ(Errors().size(), 3u);  // three files, three messages
}

TEST_F(SaveSystemTest, AFileTooBigIsUnreadable) {
  WriteBytes(SaveFile(), std::vector<uint8_t>(SaveSystem::MaxFileSize + 1, 0));
  EXPECT_EQ(SaveSystem::TryLoadData(), std::nullopt);
  EXPECT_EQ(Aside().size(), 1u);
}

TEST_F(SaveSystemTest, AFolderInPlaceOfTheFileIsSetAside) {
  // The inner folder makes it non-empty, which shows that the contents move along with it.
  std::filesystem::create_directories(SaveFile() + "/x");
  EXPECT_EQ(SaveSystem::TryLoadData(), std::nullopt);
  ASSERT_EQ(Aside().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(dir / Aside()[0] + "/x"));
  EXPECT_TRUE(SaveSystem::SaveData(kMidGame));
}

TEST_F(SaveSystemTest, AnInterruptedSaveLeavesTheOldFileReadable) {
  ASSERT_TRUE(SaveSystem::SaveData(kMidGame));
  // The child dies after writing the new bytes, before they replace the old file.
  EXPECT_EXIT(
      {
        AtomicFile::SetBeforeRenameHook([] { _exit(0); });
        SaveSystem::SaveData(SaveData());
      },
      ::testing::ExitedWithCode(0), "");
  // The death test runs its statement in a child process, so the hook set there is not set here
  // and later saves go through.
  EXPECT_EQ(SaveSystem::LoadData(), kMidGame);
  EXPECT_TRUE(Errors().empty());
  ASSERT_TRUE(SaveSystem::SaveData(SaveData()));
  EXPECT_EQ(SaveSystem::LoadData(), SaveData());
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"sd.vrox"});
}

TEST_F(SaveSystemTest, LoadingClearsATemporaryFileAKilledSaveLeft) {
  ASSERT_TRUE(SaveSystem::SaveData(kMidGame));
  // Stands for what a process killed before the rename leaves behind.
  WriteBytes(AtomicFile::TempPath(SaveFile()), {1, 2, 3});
  EXPECT_EQ(SaveSystem::LoadData(), kMidGame);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"sd.vrox"});
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveSystemTest, AFailedSaveKeepsTheOldFileAndIsLoggedOnce) {
  ASSERT_TRUE(SaveSystem::SaveData(kMidGame));
  AtomicFile::SetBeforeRenameHook([] { throw ContentError("simulated failure"); });
  EXPECT_FALSE(SaveSystem::SaveData(SaveData()));
  EXPECT_FALSE(SaveSystem::SaveData(SaveData()));
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("simulated failure"), std::string::npos);
  // The hook throws before the rename, so the file on disk is still the first save.
  EXPECT_EQ(SaveSystem::LoadData(), kMidGame);
  AtomicFile::SetBeforeRenameHook(nullptr);
  EXPECT_TRUE(SaveSystem::SaveData(SaveData()));
  // A new failure after a success is news again.
  AtomicFile::SetBeforeRenameHook([] { throw ContentError("simulated failure"); });
  EXPECT_FALSE(SaveSystem::SaveData(kMidGame));
  EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(SaveSystemTest, AnUncreatableDataFolderFailsTheSave) {
  WriteBytes(dir / "plain-file", {1});
  // A folder cannot be made beneath a regular file, whatever the user's permissions.
  DataFolder::SetOverride(dir / "plain-file/pitlane");
  EXPECT_FALSE(SaveSystem::SaveData(kMidGame));
  EXPECT_EQ(Errors().size(), 1u);
  // And loading from it finds no file.
  EXPECT_EQ(SaveSystem::LoadData(), SaveData());
}

}  // namespace
