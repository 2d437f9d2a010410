/*
 * Runs the save show and save write commands in-process and checks their exit status, output text
 * and the bytes left on disk. Known saves come as fixture pairs, a .bin file and the .json text it
 * stands for, so show is tested from bytes to text and write from text to bytes. Where no fixture
 * fits, a test writes a file with one command and reads it back with the other. A status of 0
 * means success and 2 means failure with a message on the error stream. Files are written only
 * inside a ScratchFolder that belongs to the test.
 */
#include "game/SaveCommands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "persist/ScratchFolder.h"

namespace {

// What one command left behind. A test can compare the whole outcome after the streams are gone.
struct CommandRun {
  int status;
  std::string out, err;
};

CommandRun Show(const std::string& file) {
  std::ostringstream out, err;
  const int status = RunSaveShow(file, out, err);
  return {status, out.str(), err.str()};
}

// RunSaveWrite takes no output stream, so out stays empty here and only status and err carry
// information.
CommandRun Write(const std::string& file, const std::string& json) {
  std::ostringstream err;
  const int status = RunSaveWrite(file, json, err);
  return {status, "", err.str()};
}

// Each name stands for two files, name.bin and name.json.
const char* const kFixtures[] = {"savedata-default", "savedata-midgame", "savedata-out-of-range",
                                 "savedata-extremes", "savedata-other-library"};

TEST(SaveShow, PrintsEachFixtureAsItsJson) {
  for (const char* name : kFixtures) {
    SCOPED_TRACE(name);
    const CommandRun r = Show(FixturePath(std::string(name) + ".bin"));
    EXPECT_EQ(r.status, 0);
    // The comparison is on the exact text, so member order, spacing and the final newline of the
    // .json file all count.
    EXPECT_EQ(r.out, ReadText(FixturePath(std::string(name) + ".json")));
    EXPECT_EQ(r.err, "");
  }
}

TEST(SaveShow, AMissingFileIsAnError) {
  ScratchFolder dir;
  const CommandRun r = Show(dir / "none");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("cannot open"), std::string::npos) << r.err;
}

TEST(SaveShow, ABrokenFilePrintsTheDecodeError) {
  ScratchFolder dir;
  std::vector<uint8_t> bytes = ReadBytes(FixturePath("savedata-default.bin"));
  // 0x25D is 605 in decimal, the offset the message must name. The byte there holds a boolean, and
  // 9 is neither of its two legal values.
  bytes[0x25D] = 9;
  WriteBytes(dir / "f", bytes);
  const CommandRun r = Show(dir / "f");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("at byte 605: boolean byte 9 is neither 0 nor 1"), std::string::npos)
      << r.err;
  EXPECT_EQ(ReadBytes(dir / "f"), bytes);  // show never moves or changes a file
}

TEST(SaveWrite, AnEmptyObjectWritesANewSave) {
  ScratchFolder dir;
  EXPECT_EQ(Write(dir / "f", "{}").status, 0);
  // With no members given, every value is a default, so the bytes must equal the fixture of a new
  // save.
  EXPECT_EQ(ReadBytes(dir / "f"), ReadBytes(FixturePath("savedata-default.bin")));
}

TEST(SaveWrite, EachFixtureJsonWritesItsBytes) {
  ScratchFolder dir;
  for (const char* name :
       {"savedata-default", "savedata-midgame", "savedata-out-of-range", "savedata-extremes"}) {
    SCOPED_TRACE(name);
    // The folder is shared by the whole loop, so from the second fixture on the command replaces
    // an existing file.
    const CommandRun r = Write(dir / "f", ReadText(FixturePath(std::string(name) + ".json")));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(dir / "f"), ReadBytes(FixturePath(std::string(name) + ".bin")));
  }
}

TEST(SaveWrite, MissingMembersTakeTheDefaults) {
  ScratchFolder dir;
  // Only two of the thirteen members are given. The others must come back from show with the
  // values of a new save, such as level 1 and scene index 1.
  ASSERT_EQ(Write(dir / "f", R"({"MoneyCount": 77, "HasBoughtUpgrades": true})").status, 0);
  const CommandRun r = Show(dir / "f");
  EXPECT_EQ(r.out,
            "{\"CarDurabilityLevel\":1,\"TireDurabilityLevel\":1,\"GasTankCapacityLevel\":1,"
            "\"PitstopSpeedLevel\":1,\"CarSkinIndex\":0,\"MoneyCount\":77,\"HasFixedTires\":false,"
            "\"HasFoughtFire\":false,\"HasRefueledGas\":false,\"IsFirstPlaySession\":true,"
            "\"FinishedRaceCount\":0,\"HasBoughtUpgrades\":true,\"LastRaceTrackSceneIndex\":1}\n");
}

// The game writes the three learned pit-stop lessons as "the tutorial race is done".
TEST(SaveWrite, LearnedLessonsFollowTheFirstSessionFlagUnlessGiven) {
  // The second column is a stretch of show's output, which works because the three lessons stand
  // side by side there. In the last case the flag sets all three to true, then the explicit
  // HasFoughtFire turns only its own lesson back to false.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"IsFirstPlaySession": false})",
       "\"HasFixedTires\":true,\"HasFoughtFire\":true,\"HasRefueledGas\":true"},
      {R"({"IsFirstPlaySession": true})",
       "\"HasFixedTires\":false,\"HasFoughtFire\":false,\"HasRefueledGas\":false"},
      {R"({"IsFirstPlaySession": false, "HasFoughtFire": false})",
       "\"HasFixedTires\":true,\"HasFoughtFire\":false,\"HasRefueledGas\":true"},
  };
  for (auto [json, flags] : cases) {
    SCOPED_TRACE(json);
    ScratchFolder dir;
    ASSERT_EQ(Write(dir / "f", json).status, 0);
    EXPECT_NE(Show(dir / "f").out.find(flags), std::string::npos) << Show(dir / "f").out;
  }
}

TEST(SaveWrite, WrongInputWritesNothing) {
  // The integers sit just past the Int32 limits: 2147483648 is one above the maximum and
  // -2147483649 one below the minimum. 18446744073709551615 is 2^64-1, which would turn into -1
  // and pass if it were narrowed to a signed type before the range check.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"Money": 5})", "unknown member Money"},
      {R"({"MoneyCount": true})", "MoneyCount is Boolean, not Int32"},
      {R"({"HasFixedTires": 1})", "HasFixedTires is Int32, not Boolean"},
      {R"({"MoneyCount": 1.5})", "neither an integer nor a boolean"},
      {R"({"MoneyCount": "5"})", "neither an integer nor a boolean"},
      {R"({"MoneyCount": null})", "neither an integer nor a boolean"},
      {R"({"MoneyCount": 2147483648})", "is not an Int32"},
      {R"({"MoneyCount": -2147483649})", "is not an Int32"},
      {R"({"MoneyCount": 18446744073709551615})", "is not an Int32"},
      {R"([1, 2])", "not an object"},
      {R"({"MoneyCount": )", "invalid JSON"},
      {"", "invalid JSON"},
  };
  for (auto [json, message] : cases) {
    SCOPED_TRACE(json);
    ScratchFolder dir;
    const CommandRun r = Write(dir / "f", json);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    // Neither the save nor a leftover temporary file may exist after a refusal.
    EXPECT_TRUE(dir.Entries().empty());
  }
}

TEST(SaveWrite, Int32ExtremesAreAccepted) {
  ScratchFolder dir;
  // The two ends of the range, one step inside the values refused above.
  ASSERT_EQ(Write(dir / "f", R"({"MoneyCount": -2147483648, "CarSkinIndex": 2147483647})").status,
            0);
  const CommandRun r = Show(dir / "f");
  EXPECT_NE(r.out.find("\"CarSkinIndex\":2147483647,\"MoneyCount\":-2147483648"),
            std::string::npos);
}

TEST(SaveWrite, AnUnwritablePlaceIsAnError) {
  ScratchFolder dir;
  // The command does not create the parent folder, so a path below a folder that does not exist
  // fails.
  const CommandRun r = Write(dir / "missing/f", "{}");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot create"), std::string::npos) << r.err;
}

}  // namespace
