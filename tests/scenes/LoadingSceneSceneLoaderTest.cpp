// The start-up scene opens the race track the save names, at once; a number that is no
// race track (the build list's "scenes/track-*.json") opens the first one: the tutorial's
// for a new player, the first race track once the tutorial is finished (also from a save
// the reference serializer wrote).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "progress/SaveData.h"
#include "progress/SaveSystem.h"
#include "support/CaseNames.h"
#include "support/SceneTestContext.h"

namespace {

std::string StartupContent() {
  auto scene = [](int n) {
    return std::string(R"({"objects": [{"name": "Scene)") + std::to_string(n) + R"("}]})";
  };
  return SceneTestContext::ScratchContent(
      "startup-content",
      {{"build.json", R"({"scenes": ["scenes/startup.json", "scenes/track-tutorial.json",
          "scenes/track-a.json", "scenes/track-b.json", "scenes/track-c.json",
          "scenes/garage.json"]})"},
       {"scenes/startup.json", R"({"objects": [{"name": "Startup", "components": [
           {"type": "SaveLoadHandler"}, {"type": "LoadingSceneSceneLoader"}]}]})"},
       {"scenes/track-tutorial.json", scene(1)},
       {"scenes/track-a.json", scene(2)},
       {"scenes/track-b.json", scene(3)},
       {"scenes/track-c.json", scene(4)},
       {"scenes/garage.json", scene(5)}});
}

SaveData WithTrack(int index, bool tutorialFinished) {
  return SaveData(1, 1, 1, 1, 0, 0, false, false, false, !tutorialFinished, 1, false, index);
}

struct Case {
  int stored;  // LastRaceTrackSceneIndex in the file; -1000: no file at all
  bool tutorialFinished;
  int opened;  // the scene that must be active afterwards
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "stored " << c.stored << (c.tutorialFinished ? ", tutorial finished" : "") << ", opened "
      << c.opened;
}
std::string CaseName(const ::testing::TestParamInfo<Case>& i) {
  return (i.param.stored == -1000 ? std::string("NoFile") : "Stored" + NamePart(i.param.stored)) +
         (i.param.tutorialFinished ? "AfterTheTutorial" : "");
}

void ExpectOpened(SceneTestContext& ctx, int opened) {
  SceneManager::LoadScene(0);
  ctx.Step();  // Start: the track replaces the start-up scene in the same frame
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), opened);
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  EXPECT_NE(ctx.Find("Scene" + std::to_string(opened)), nullptr);
}

class StartupTest : public ::testing::TestWithParam<Case> {};

TEST_P(StartupTest, OpensTheStoredTrackAtOnce) {
  SceneTestContext ctx(StartupContent());
  if (GetParam().stored != -1000) {
    ASSERT_TRUE(SaveSystem::SaveData(WithTrack(GetParam().stored, GetParam().tutorialFinished)));
  }
  ExpectOpened(ctx, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, StartupTest,
    ::testing::Values(Case{-1000, false, 1},  // a new player: the tutorial's track
                      Case{1, false, 1}, Case{2, false, 2}, Case{4, false, 4},
                      Case{5, false, 1},  // the garage is no track to start in
                      Case{0, false, 1}, Case{-3, false, 1}, Case{9, false, 1},
                      // The tutorial is never played again: anything else than a race
                      // track resumes on the first one.
                      Case{2, true, 2}, Case{3, true, 3}, Case{4, true, 4}, Case{1, true, 2},
                      Case{5, true, 2}, Case{0, true, 2}, Case{-3, true, 2}, Case{9, true, 2}),
    CaseName);

// The reference serializer's save with every flag flipped: the tutorial finished and the
// track number 7, past the last track.
TEST(StartupFixtureTest, AFinishedTutorialAndATrackPastTheLastResumeOnTheFirstRaceTrack) {
  SceneTestContext ctx(StartupContent());
  std::ifstream in(SceneTestContext::FixturePath("savedata-extremes.bin"), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_FALSE(bytes.empty());
  std::ofstream(SaveSystem::Path(), std::ios::binary) << bytes;
  ASSERT_EQ(SaveSystem::LoadData().LastRaceTrackSceneIndex(), 7);
  ASSERT_FALSE(SaveSystem::LoadData().IsFirstPlaySession());
  ExpectOpened(ctx, 2);
}

}  // namespace
