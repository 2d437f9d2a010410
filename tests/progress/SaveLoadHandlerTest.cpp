// The save lifecycle through the runtime: a scene with a SaveLoadHandler loads the file
// into PlayerStats when it is created and saves when it goes, loses focus, pauses or quits.
#include "progress/SaveLoadHandler.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "persist/ScratchFolder.h"
#include "platform/content/Registry.h"
#include "platform/core/ContentError.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/NrbfWriter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "progress/ProgressTestSetup.h"
#include "progress/RegisterProgressTypes.h"
#include "progress/SaveDataCodec.h"
#include "progress/SaveNotice.h"
#include "support/SceneTestContext.h"

namespace {

// The smallest scene that exercises the lifecycle: one object, found by tests under the name Save,
// with the handler as its only listed component.
const char* kScene =
    R"({"objects": [{"name": "Save", "components": [{"type": "SaveLoadHandler"}]}]})";

class SaveLoadHandlerTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    RegisterProgressTypes(Registry::Global());
  }
  void Write(const std::string& fixture) {
    WriteBytes(SaveFile(), ReadBytes(FixturePath(fixture + ".bin")));
  }
  // What the file holds once the writer thread has written what it was given.
  SaveData OnDisk() const {
    SaveSystem::Flush();
    return *SaveDataCodec::Decode(ReadBytes(SaveFile()));
  }

  SceneTestContext ctx;
};

TEST_F(SaveLoadHandlerTest, FirstRunLoadsTheDefaultsAtCreation) {
  ctx.Load(kScene);
  EXPECT_EQ(PlayerStats::CarDurabilityLevel(), 1);
  EXPECT_EQ(PlayerStats::TireDurabilityLevel(), 1);
  EXPECT_EQ(PlayerStats::GasTankCapacityLevel(), 1);
  EXPECT_EQ(PlayerStats::PitstopSpeedLevel(), 1);
  EXPECT_EQ(PlayerStats::CarSkinIndex(), 0);
  EXPECT_EQ(PlayerStats::MoneyCount(), 0);
  EXPECT_FALSE(PlayerStats::HasFixedTires());
  EXPECT_FALSE(PlayerStats::HasFoughtFire());
  EXPECT_FALSE(PlayerStats::HasRefueledGas());
  EXPECT_TRUE(PlayerStats::IsFirstPlaySession());
  EXPECT_EQ(PlayerStats::FinishedRaceCount(), 0);
  EXPECT_FALSE(PlayerStats::HasBoughtUpgrades());
  EXPECT_EQ(PlayerStats::LastRaceTrackSceneIndex(), 1);
  EXPECT_FALSE(PlayerStats::HasFinishedTutorialRace());
  EXPECT_TRUE(dir.Entries().empty());  // loading writes nothing
}

TEST_F(SaveLoadHandlerTest, LoadsTheSavedProgressAtCreation) {
  Write("savedata-midgame");
  ctx.Load(kScene);
  EXPECT_EQ(PlayerStats::PlayerCarStats(), CarStats(3, 4, 2, 1, 1));
  EXPECT_EQ(PlayerStats::MoneyCount(), 5234);
  EXPECT_TRUE(PlayerStats::HasFixedTires());
  EXPECT_FALSE(PlayerStats::IsFirstPlaySession());
  // This flag is not among the thirteen saved members, so the load has to work it out. A save that
  // is past the first session comes back with the tutorial race finished.
  EXPECT_TRUE(PlayerStats::HasFinishedTutorialRace());
  EXPECT_EQ(PlayerStats::FinishedRaceCount(), 7);
  EXPECT_TRUE(PlayerStats::HasBoughtUpgrades());
  EXPECT_EQ(PlayerStats::LastRaceTrackSceneIndex(), 3);
}

TEST_F(SaveLoadHandlerTest, OutOfRangeValuesLoadClamped) {
  Write("savedata-out-of-range");
  ctx.Load(kScene);
  EXPECT_EQ(PlayerStats::PlayerCarStats(), CarStats(4, 4, 4, 4, 0));
  EXPECT_EQ(PlayerStats::MoneyCount(), 999999);
}

// Counts a save may hold that sums made from them would overflow (a price from the body,
// the next race's count): clamped on load as money and levels are, and saved so.
struct SavedCount {
  const char* name;
  const char* json;
  int (*loaded)();
  int want;
};
void PrintTo(const SavedCount& c, std::ostream* os) { *os << c.name; }

class SaveLoadHandlerCountTest : public SaveLoadHandlerTest,
                                 public ::testing::WithParamInterface<SavedCount> {};

TEST_P(SaveLoadHandlerCountTest, IsClampedOnLoad) {
  const nlohmann::json j = nlohmann::json::parse(GetParam().json);
  std::vector<SaveMember> members;
  for (const auto& [name, value] : j.items()) members.push_back({name, value.get<int32_t>()});
  SaveSystem::SaveData(SaveDataCodec::FromMembers(members));
  ctx.Load(kScene);
  EXPECT_EQ(GetParam().loaded(), GetParam().want);
  // The sum a finished race makes stays a count of races.
  PlayerStats::SetFinishedRaceCount(PlayerStats::FinishedRaceCount() + 1);
  EXPECT_GT(PlayerStats::FinishedRaceCount(), 0);
  Runtime::SendFocus(false);
  EXPECT_EQ(OnDisk().CarSkinIndex(), PlayerStats::CarSkinIndex());  // saved as clamped
  EXPECT_EQ(OnDisk().FinishedRaceCount(), PlayerStats::FinishedRaceCount());
}

INSTANTIATE_TEST_SUITE_P(
    Counts, SaveLoadHandlerCountTest,
    ::testing::Values(SavedCount{"HugeBody", R"({"CarSkinIndex": 2147483647})",
                                 &PlayerStats::CarSkinIndex, PlayerStats::MaxCarSkinIndex},
                      SavedCount{"NegativeBody", R"({"CarSkinIndex": -2147483648})",
                                 &PlayerStats::CarSkinIndex, 0},
                      SavedCount{"HugeRaceCount", R"({"FinishedRaceCount": 2147483647})",
                                 &PlayerStats::FinishedRaceCount,
                                 PlayerStats::MaxFinishedRaceCount},
                      SavedCount{"NegativeRaceCount", R"({"FinishedRaceCount": -4})",
                                 &PlayerStats::FinishedRaceCount, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Progress is on disk at the end of the frame in which it changed, with no scene change,
// focus loss or quit: a game killed the next moment keeps it.
struct ProgressChange {
  const char* name;
  void (*change)();
  bool (*onDisk)(const SaveData&);
};
void PrintTo(const ProgressChange& c, std::ostream* os) { *os << c.name; }

class SaveLoadHandlerChangeTest : public SaveLoadHandlerTest,
                                  public ::testing::WithParamInterface<ProgressChange> {};

TEST_P(SaveLoadHandlerChangeTest, IsSavedAtTheEndOfItsFrame) {
  SaveSystem::SaveData(SaveData(1, 1, 1, 1, 0, 500, false, false, false, true, 0, false, 1));
  ctx.Load(kScene);
  ctx.Step();
  ASSERT_FALSE(GetParam().onDisk(OnDisk()));
  GetParam().change();
  ctx.Step();
  EXPECT_TRUE(GetParam().onDisk(OnDisk()));
  EXPECT_FALSE(SaveSystem::HasUnsavedProgress());
  EXPECT_TRUE(Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SaveLoadHandlerChangeTest,
    ::testing::Values(
        ProgressChange{"Purchase",
                       [] {
                         PlayerStats::UpgradeTireDurability();
                         PlayerStats::SetMoneyCount(PlayerStats::MoneyCount() - 145);
                         PlayerStats::SetHasBoughtUpgrades(true);
                       },
                       [](const SaveData& d) {
                         return d.TireDurabilityLevel() == 2 && d.MoneyCount() == 355 &&
                                d.HasBoughtUpgrades();
                       }},
        ProgressChange{"Prize", [] { PlayerStats::SetMoneyCount(PlayerStats::MoneyCount() + 150); },
                       [](const SaveData& d) { return d.MoneyCount() == 650; }},
        ProgressChange{"RaceFinished",
                       [] {
                         PlayerStats::SetFinishedRaceCount(1);
                         PlayerStats::SetLastRaceTrackSceneIndex(2);
                       },
                       [](const SaveData& d) {
                         return d.FinishedRaceCount() == 1 && d.LastRaceTrackSceneIndex() == 2;
                       }},
        ProgressChange{
            "TutorialDone", [] { PlayerStats::SetHasFinishedTutorialRace(true); },
            [](const SaveData& d) { return !d.IsFirstPlaySession() && d.HasFixedTires(); }},
        ProgressChange{"NewBody", [] { PlayerStats::SetCarSkinIndex(1); },
                       [](const SaveData& d) { return d.CarSkinIndex() == 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames with no change of progress write nothing.
TEST_F(SaveLoadHandlerTest, FramesWithoutAChangeWriteNothing) {
  SaveSystem::SaveData(SaveData(1, 1, 1, 1, 0, 500, false, false, false, true, 0, false, 1));
  ctx.Load(kScene);
  ctx.Step();
  SaveSystem::Flush();
  struct stat before {};
  ASSERT_EQ(::stat(SaveFile().c_str(), &before), 0);
  AtomicFile::SetBeforeRenameHook([] { ADD_FAILURE() << "a write with nothing new"; });
  ctx.Step(30);
  SaveSystem::Flush();
  AtomicFile::SetBeforeRenameHook(nullptr);
  struct stat after {};
  ASSERT_EQ(::stat(SaveFile().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(SaveLoadHandlerTest, ExtremeValuesLoadWithoutHarm) {
  Write("savedata-extremes");
  ctx.Load(kScene);
  // The levels land on both ends of their range, 1 and 4.
  EXPECT_EQ(PlayerStats::PlayerCarStats(), CarStats(4, 1, 1, 4, 3));
  EXPECT_EQ(PlayerStats::FinishedRaceCount(), 42);
  // Health is set up from the loaded levels, and a car that has just been set up must not ask for
  // repair, even after such a file.
  PlayerStats::InitCarHealthRelatedStats();
  EXPECT_FALSE(PlayerStats::NeedsRepair());
}

TEST_F(SaveLoadHandlerTest, LoadingLeavesTheCarConditionAlone) {
  PlayerStats::SetCarDurabilityLevel(2);
  PlayerStats::InitCarHealthRelatedStats();
  PlayerStats::SetFireHealth(600);
  PlayerStats::SetHasBeenToPitstop(true);
  Write("savedata-midgame");
  ctx.Load(kScene);
  // The maximum of 1200 was set at durability level 2, before the load. Loading brings in the
  // file's levels but must not recompute the maximum or refill the 600 that is left.
  EXPECT_EQ(PlayerStats::MaxFireHealth(), 1200.0f);
  EXPECT_EQ(PlayerStats::CurrentFireHealth(), 600.0f);
  EXPECT_TRUE(PlayerStats::HasBeenToPitstop());
}

TEST_F(SaveLoadHandlerTest, DestroyingTheHandlerSaves) {
  ctx.Load(kScene);
  PlayerStats::SetMoneyCount(4321);
  PlayerStats::UpgradeTireDurability();
  GameObject::Destroy(ctx.Find("Save"));
  EXPECT_TRUE(dir.Entries().empty());  // deferred to the end of the frame
  // The object goes at the end of this frame, and its handler saves as it goes. The tire level was
  // 1 and was upgraded once, so the file holds 2.
  ctx.Step();
  EXPECT_EQ(OnDisk().MoneyCount(), 4321);
  EXPECT_EQ(OnDisk().TireDurabilityLevel(), 2);
}

TEST_F(SaveLoadHandlerTest, UnloadingTheSceneSaves) {
  Scene* scene = ctx.Load(kScene);
  PlayerStats::SetMoneyCount(99);
  SceneManager::UnloadSceneAsync(scene);
  // The unload is asynchronous; one frame is enough to complete it and the save that goes with it.
  ctx.Step();
  EXPECT_EQ(OnDisk().MoneyCount(), 99);
}

TEST_F(SaveLoadHandlerTest, ReplacingTheSceneSavesThenTheNextSceneLoads) {
  ctx.Load(kScene);
  PlayerStats::SetMoneyCount(250);
  PlayerStats::SetLastRaceTrackSceneIndex(4);
  // Both handlers act before this call returns, so no frame is stepped. The old one must save
  // before the new one loads, or the new scene would start without the 250 just earned.
  SceneManager::LoadSceneJson(kScene, "next.json", LoadSceneMode::Single);
  EXPECT_EQ(OnDisk().MoneyCount(), 250);
  EXPECT_EQ(PlayerStats::MoneyCount(), 250);
  EXPECT_EQ(PlayerStats::LastRaceTrackSceneIndex(), 4);
}

TEST_F(SaveLoadHandlerTest, FocusLossSavesAndFocusGainLoads) {
  ctx.Load(kScene);
  ctx.Step();
  PlayerStats::SetMoneyCount(77);
  // Losing focus passes false and pausing passes true, yet both mean going away and both save.
  Runtime::SendFocus(false);
  EXPECT_EQ(OnDisk().MoneyCount(), 77);
  // Meanwhile the file changes (another copy of the game, a restore): focus reads it.
  SaveSystem::SaveData(SaveData(2, 2, 2, 2, 0, 500, false, false, false, true, 1, false, 2));
  // The 77 is already on disk and then overwritten, so nothing is waiting to be saved and the file
  // wins over memory.
  Runtime::SendFocus(true);
  EXPECT_EQ(PlayerStats::MoneyCount(), 500);
  EXPECT_EQ(PlayerStats::LastRaceTrackSceneIndex(), 2);
}

TEST_F(SaveLoadHandlerTest, PauseSavesAndResumeLoads) {
  ctx.Load(kScene);
  PlayerStats::SetMoneyCount(88);
  Runtime::SendPause(true);
  EXPECT_EQ(OnDisk().MoneyCount(), 88);
  // As with focus, the file is changed between the two events, so the 5 can only come from the
  // load on resume.
  SaveSystem::SaveData(SaveData(1, 1, 1, 1, 0, 5, false, false, false, true, 0, false, 1));
  Runtime::SendPause(false);
  EXPECT_EQ(PlayerStats::MoneyCount(), 5);
}

TEST_F(SaveLoadHandlerTest, QuitSaves) {
  ctx.Load(kScene);
  PlayerStats::SetFinishedRaceCount(3);
  // Quit must save by itself; the scene has not been unloaded at this point.
  Runtime::SendQuit();
  EXPECT_EQ(OnDisk().FinishedRaceCount(), 3);
}

TEST_F(SaveLoadHandlerTest, AnUnfinishedTutorialSavesNoPitstopSteps) {
  ctx.Load(kScene);
  PlayerStats::SetHasFixedTires(true);
  PlayerStats::SetHasFoughtFire(true);
  PlayerStats::SetHasRefueledGas(true);
  // Memory now claims all three lessons and a past first session, but HasFinishedTutorialRace is
  // still false. That flag alone decides what is written, so all four saved flags go back to those
  // of a new player.
  PlayerStats::SetIsFirstPlaySession(false);
  ctx.Get<SaveLoadHandler>("Save")->SaveGameData();
  const SaveData d = OnDisk();
  EXPECT_FALSE(d.HasFixedTires());
  EXPECT_FALSE(d.HasFoughtFire());
  EXPECT_FALSE(d.HasRefueledGas());
  EXPECT_TRUE(d.IsFirstPlaySession());
}

TEST_F(SaveLoadHandlerTest, AFinishedTutorialSavesEveryPitstopStep) {
  ctx.Load(kScene);
  // The mirror case: no lesson is set and the first-session flag contradicts the finished race.
  // The save writes all three lessons as learned and the first session as over.
  PlayerStats::SetHasFinishedTutorialRace(true);
  PlayerStats::SetIsFirstPlaySession(true);
  ctx.Get<SaveLoadHandler>("Save")->SaveGameData();
  const SaveData d = OnDisk();
  EXPECT_TRUE(d.HasFixedTires());
  EXPECT_TRUE(d.HasFoughtFire());
  EXPECT_TRUE(d.HasRefueledGas());
  EXPECT_FALSE(d.IsFirstPlaySession());
}

TEST_F(SaveLoadHandlerTest, ATripToTheBackgroundAlignsTheTutorialFlags) {
  ctx.Load(kScene);
  PlayerStats::SetHasFixedTires(true);  // a pit-stop step done in memory, tutorial unfinished
  PlayerStats::SetIsFirstPlaySession(false);
  PlayerStats::SetHasBeenToPitstop(true);
  // The save writes the flags of an unfinished tutorial, and the resume reads them back over
  // memory. HasFixedTires therefore goes from true to false although the player did the step, and
  // IsFirstPlaySession from false to true.
  Runtime::SendPause(true);
  Runtime::SendPause(false);
  EXPECT_FALSE(PlayerStats::HasFixedTires());
  EXPECT_TRUE(PlayerStats::IsFirstPlaySession());
  EXPECT_FALSE(PlayerStats::HasFinishedTutorialRace());
  EXPECT_TRUE(PlayerStats::HasBeenToPitstop());  // never saved, never loaded
}

TEST_F(SaveLoadHandlerTest, HasBeenToPitstopIsGoneAfterARestart) {
  ctx.Load(kScene);
  PlayerStats::SetHasBeenToPitstop(true);
  Runtime::Shutdown();   // the game ends, saving
  // PlayerStats outlives the scene, so without the reset the flag would still be set from the
  // first run and the test would say nothing about the file.
  PlayerStats::Reset();  // a new run
  ctx.Load(kScene);
  EXPECT_FALSE(PlayerStats::HasBeenToPitstop());
}

TEST_F(SaveLoadHandlerTest, SavingTwiceWritesTheSameBytes) {
  Write("savedata-midgame");
  ctx.Load(kScene);
  SaveLoadHandler* h = ctx.Get<SaveLoadHandler>("Save");
  // Nothing changes between the two saves, so any difference would come from the saving itself.
  h->SaveGameData();
  const std::vector<uint8_t> first = ReadBytes(SaveFile());
  h->SaveGameData();
  EXPECT_EQ(ReadBytes(SaveFile()), first);
  EXPECT_EQ(first, ReadBytes(FixturePath("savedata-midgame.bin")));  // a load-save round trip
}

TEST_F(SaveLoadHandlerTest, AnUnreadableFileIsSetAsideAndTheGameStartsFresh) {
  const std::vector<uint8_t> junk = {0, 1, 0, 0, 0, 0xFF};
  WriteBytes(SaveFile(), junk);
  // At the start of a run there is no progress in memory to protect, so an unreadable file leads
  // to the values of a new save.
  ctx.Load(kScene);
  EXPECT_EQ(PlayerStats::LastRaceTrackSceneIndex(), 1);
  EXPECT_TRUE(PlayerStats::IsFirstPlaySession());
  ASSERT_EQ(Aside().size(), 1u);
  EXPECT_EQ(Errors().size(), 1u);
  PlayerStats::SetMoneyCount(10);
  // With the bad file moved away, this save writes a good one in its place, and the focus gain
  // reads the 10 back. The counts below stay at one because nothing unreadable is met again.
  Runtime::SendFocus(false);
  Runtime::SendFocus(true);
  EXPECT_EQ(PlayerStats::MoneyCount(), 10);
  EXPECT_EQ(ReadBytes(dir / Aside()[0]), junk);  // kept as it was
  EXPECT_EQ(Errors().size(), 1u);
}

// A failed save leaves the old file in place; a load must not roll the game back to it.
TEST_F(SaveLoadHandlerTest, AFailedSaveKeepsTheNewerProgressInMemoryUntilASaveSucceeds) {
  SaveSystem::SaveData(SaveData(1, 1, 1, 1, 0, 100, false, false, false, true, 0, false, 1));
  ctx.Load(kScene);
  ctx.Step();
  PlayerStats::SetMoneyCount(5000);
  PlayerStats::SetFinishedRaceCount(9);
  // The new bytes never reach their place (a full disk, say).
  AtomicFile::SetBeforeRenameHook([] { throw ContentError("no space left on device"); });
  Runtime::SendFocus(false);
  EXPECT_EQ(OnDisk().MoneyCount(), 100);
  Runtime::SendFocus(true);
  EXPECT_EQ(PlayerStats::MoneyCount(), 5000);
  EXPECT_EQ(PlayerStats::FinishedRaceCount(), 9);
  Runtime::SendPause(false);  // a resume, the save still failing
  EXPECT_EQ(PlayerStats::MoneyCount(), 5000);
  EXPECT_EQ(Errors().size(), 1u);  // the same failure, logged once
  // The next scene's handler loads after this one's save has failed again.
  SceneManager::LoadSceneJson(kScene, "next.json", LoadSceneMode::Single);
  EXPECT_EQ(PlayerStats::MoneyCount(), 5000);
  // Once saving works again, the next load puts the progress on disk first.
  AtomicFile::SetBeforeRenameHook(nullptr);
  Runtime::SendFocus(true);
  EXPECT_EQ(OnDisk().MoneyCount(), 5000);
  EXPECT_EQ(OnDisk().FinishedRaceCount(), 9);
  EXPECT_EQ(PlayerStats::MoneyCount(), 5000);
  EXPECT_FALSE(SaveSystem::HasUnsavedProgress());
}

// Files that hold no progress of ours, found where the save file was.
struct BadFile {
  // Used as the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  // A function and not the bytes themselves, so the record is built when the test asks for it and
  // not during static initialisation.
  std::vector<uint8_t> (*bytes)();
};
const BadFile kBadFiles[] = {
    {"Junk", [] { return std::vector<uint8_t>{0, 1, 0, 0, 0, 0xFF}; }},
    {"AnotherRootClass",
     [] {
       // A well-formed record that decodes without error to an empty result, unlike the junk
       // above, which cannot be decoded at all. Both ways of finding no progress must end with the
       // file set aside.
       Nrbf::ClassObject other;
       other.name = "Settings";
       other.library = SaveDataCodec::LibraryName;
       other.members.push_back({"volume", int32_t{5}});
       return NrbfWriter::WriteClass(other);
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadFile.
// Without it, failures would print the struct as raw bytes.
void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

// Joins the save fixture with a BadFile parameter, so each TEST_P body runs once for each entry of
// kBadFiles.
class SaveLoadHandlerBadFileTest : public SaveLoadHandlerTest,
                                   public ::testing::WithParamInterface<BadFile> {};

// Mid-run, a file that goes bad is kept aside, and the session goes on from memory.
TEST_P(SaveLoadHandlerBadFileTest, AFileGoneBadWhileAwayLeavesTheLiveSessionAsItWas) {
  ctx.Load(kScene);
  PlayerStats::SetMoneyCount(5000);
  PlayerStats::SetFinishedRaceCount(9);
  PlayerStats::SetLastRaceTrackSceneIndex(3);
  // Saves successfully first, so the session survives below because the file is bad and not
  // because progress was still unsaved.
  Runtime::SendFocus(false);
  const std::vector<uint8_t> bad = GetParam().bytes();
  WriteBytes(SaveFile(), bad);
  // Unlike at the start of a run, memory holds a live session here, so the defaults must not
  // replace it.
  Runtime::SendFocus(true);
  EXPECT_EQ(PlayerStats::MoneyCount(), 5000);
  EXPECT_EQ(PlayerStats::FinishedRaceCount(), 9);
  EXPECT_EQ(PlayerStats::LastRaceTrackSceneIndex(), 3);
  ASSERT_EQ(Aside().size(), 1u);
  EXPECT_EQ(ReadBytes(dir / Aside()[0]), bad);
  // A handler created now finds no file: it puts the session on disk, not a new game.
  SceneManager::LoadSceneJson(kScene, "more.json", LoadSceneMode::Additive);
  // The bad file was moved away, so the second handler finds none. On a first run that means
  // defaults and no writing; here the 5000 stays in memory and is also written to disk.
  EXPECT_EQ(PlayerStats::MoneyCount(), 5000);
  EXPECT_EQ(OnDisk().MoneyCount(), 5000);
  EXPECT_EQ(OnDisk().FinishedRaceCount(), 9);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, SaveLoadHandlerBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                           // Names each case after its file, such as Junk, where GoogleTest would
                           // otherwise use an index.
                           return std::string(info.param.name);
                         });

TEST_F(SaveLoadHandlerTest, SaveGameDataIsCallableFromSceneEvents) {
  // Scene events reach a method by its name in the type description, which RegisterProgressTypes
  // fills in during SetUp. Renaming or dropping the entry would not break the build, so this test
  // guards it.
  const TypeDesc* type = Registry::Global().Find("SaveLoadHandler");
  ASSERT_NE(type, nullptr);
  EXPECT_NE(type->FindMethod("SaveGameData"), nullptr);
}

// A save that fails (its folder cannot be made) is told on the screen, not only in the log,
// for as long as progress is unsaved; the next save that succeeds takes the banner away.
TEST_F(SaveLoadHandlerTest, AFailingSaveIsShownOnScreenUntilASaveSucceeds) {
  ctx.Load(kScene);
  const SaveNotice* notice = SaveNotice::Create();
  // Kept across loads, it lives outside the loaded scenes.
  Transform* root = notice->transform();
  GameObject* banner = root->Find("Banner") ? root->Find("Banner")->gameObject() : nullptr;
  ASSERT_NE(banner, nullptr);
  ctx.Step(2);
  EXPECT_EQ(notice->Shown(), "");
  EXPECT_FALSE(banner->ActiveSelf());

  WriteBytes(dir / "plain-file", {1});
  DataFolder::SetOverride(dir / "plain-file/pitlane");
  SaveSystem::SaveSoon(SaveData(2, 1, 1, 1, 0, 900, true, true, true, false, 2, true, 2));
  SaveSystem::Flush();  // the writer thread has tried
  ctx.Step(1);
  EXPECT_NE(notice->Shown(), "");
  EXPECT_EQ(notice->Shown(), SaveSystem::UnsavedReason());
  EXPECT_TRUE(banner->ActiveSelf());
  EXPECT_EQ(root->Find("Banner/Title")->GetComponent<Text>()->GetText(), "PROGRESS NOT SAVED");
  EXPECT_EQ(root->Find("Banner/Reason")->GetComponent<Text>()->GetText(), notice->Shown());

  DataFolder::SetOverride(dir.Path());
  SaveSystem::SaveSoon(SaveData(2, 1, 1, 1, 0, 950, true, true, true, false, 2, true, 2));
  SaveSystem::Flush();
  ctx.Step(1);
  EXPECT_EQ(notice->Shown(), "");
  EXPECT_FALSE(banner->ActiveSelf());
}

}  // namespace
