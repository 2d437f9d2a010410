// The start-up scene opens the race track the save names, at once; a number that is no
// race track (the build list's "scenes/track-*.json") opens the first one.
#include <gtest/gtest.h>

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

SaveData WithTrack(int index) {
  return SaveData(1, 1, 1, 1, 0, 0, false, false, false, false, 1, false, index);
}

struct Case {
  int stored;  // LastRaceTrackSceneIndex in the file; -1000: no file at all
  int opened;  // the scene that must be active afterwards
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "stored " << c.stored << ", opened " << c.opened;
}
std::string CaseName(const ::testing::TestParamInfo<Case>& i) {
  return i.param.stored == -1000 ? "NoFile" : "Stored" + NamePart(i.param.stored);
}

class StartupTest : public ::testing::TestWithParam<Case> {};

TEST_P(StartupTest, OpensTheStoredTrackAtOnce) {
  SceneTestContext ctx(StartupContent());
  if (GetParam().stored != -1000) {
    ASSERT_TRUE(SaveSystem::SaveData(WithTrack(GetParam().stored)));
  }
  SceneManager::LoadScene(0);
  ctx.Step();  // Start: the track replaces the start-up scene in the same frame
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), GetParam().opened);
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  EXPECT_NE(ctx.Find("Scene" + std::to_string(GetParam().opened)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tracks, StartupTest,
                         ::testing::Values(Case{-1000, 1},  // a new player: the first track
                                           Case{1, 1}, Case{2, 2}, Case{4, 4},
                                           Case{5, 1},  // the garage is no track to start in
                                           Case{0, 1}, Case{-3, 1}, Case{9, 1}),
                         CaseName);

}  // namespace
