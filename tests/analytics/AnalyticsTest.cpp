// Level events in both local analytics files, the named-event service turned off, the
// analytics object across scene loads, and races reported as levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/Analytics.h"
#include "analytics/RaceLevelReporter.h"
#include "platform/analytics/DesignEventService.h"
#include "platform/analytics/NamedEventService.h"
#include "platform/analytics/SocialPlatformService.h"
#include "platform/persist/DataFolder.h"
#include "progress/PlayerStats.h"
#include "race/FinishLine.h"
#include "race/RaceStarter.h"
#include "support/CaseNames.h"
#include "support/SceneTestContext.h"

namespace {

// Runs the analytics object in real scenes, then reads back the two files that its services write,
// one JSON record to a line. The fixture gives each test a folder of its own and resets the
// services, whose state is static and would otherwise carry over. A test loads the analytics scene
// first, then raises a level event directly or lets a race raise it, and compares the lines. Tests
// that turn a service off do so before that load.
const char* kAnalyticsScene = R"({"objects": [
  {"name": "Analytics", "components": [{"type": "Analytics"}, {"type": "RaceLevelReporter"}]}
]})";
const char* kRaceScene =
    R"({"objects": [{"name": "Start", "components": [{"type": "RaceStarter"}]}]})";

// A missing file gives an empty list, because the stream fails to open and the loop never runs. A
// line that is not valid JSON, a blank one included, throws and so fails the test.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// A fresh data folder per test, both services on and not yet started.
class AnalyticsTest : public ::testing::Test {
 protected:
  // In a parameterised test the name holds a slash, so each case gets its folder one level deeper.
  AnalyticsTest() {
    dir = SceneTestContext::ScratchDataDir() + "/analytics-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The tests count whole files, so lines left by an earlier run would upset them. Removing a
    // folder that does not exist is no error.
    std::filesystem::remove_all(dir);
    DataFolder::SetOverride(dir);
    DesignEventService::Reset();
    NamedEventService::Reset();
    SocialPlatformService::Reset();
  }
  // This body runs before the members are destroyed, so the services are reset while the scene
  // context still exists.
  ~AnalyticsTest() override {
    DesignEventService::Reset();
    NamedEventService::Reset();
  }
  Analytics* LoadAnalytics() {
    ctx.Load(kAnalyticsScene, "analytics.json");
    return Analytics::Instance();
  }
  std::vector<nlohmann::json> Design() const { return ReadLines(dir + "/analytics-design.jsonl"); }
  std::vector<nlohmann::json> Named() const { return ReadLines(dir + "/analytics-events.jsonl"); }
  // The ids keep the order of the file, so comparing the list checks the order of the events too.
  std::vector<std::string> DesignIds() const {
    std::vector<std::string> ids;
    for (const auto& line : Design()) ids.push_back(line["id"]);
    return ids;
  }

  SceneTestContext ctx;
  std::string dir;
};

struct LevelCase {
  int levelID;
  LevelState state;
  const char* id;
};

class LevelEventTest : public AnalyticsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelEventTest, WritesTheNamedEventWithItsMapAndTheDesignEventId) {
  const LevelCase c = GetParam();
  Analytics* analytics = LoadAnalytics();
  ASSERT_NE(analytics, nullptr);
  EXPECT_TRUE(SocialPlatformService::IsInitialized());
  analytics->LevelEvent(c.levelID, c.state);

  const auto design = Design();
  ASSERT_EQ(design.size(), 1u);
  EXPECT_EQ(design[0]["id"], c.id);
  const auto named = Named();
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0]["event"], "level");
  // The whole map is compared, so an extra parameter fails the test as well as a wrong one.
  EXPECT_EQ(named[0]["params"],
            (nlohmann::json{{"levelID", c.levelID}, {"state", LevelStateName(c.state)}}));
  EXPECT_EQ(NamedEventService::PendingCount(), 0u);  // sent at once
  // A game-time stamp and the event: nothing about the player or the machine.
  const auto keys = [](const nlohmann::json& line) {
    // The JSON library keeps object keys sorted, so the expected lists are alphabetical whatever
    // order the writer used.
    std::vector<std::string> k;
    for (const auto& [key, value] : line.items()) k.push_back(key);
    return k;
  };
  EXPECT_EQ(keys(design[0]), (std::vector<std::string>{"gameTime", "id"}));
  EXPECT_EQ(keys(named[0]), (std::vector<std::string>{"event", "gameTime", "params"}));
  EXPECT_TRUE(design[0]["gameTime"].is_number() && named[0]["gameTime"].is_number());
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelEventTest,
                         ::testing::Values(LevelCase{0, LevelState::start, "level:0:start"},
                                           LevelCase{-1, LevelState::fail, "level:-1:fail"},
                                           LevelCase{3, LevelState::completeRound,
                                                     "level:3:completeRound"},
                                           LevelCase{12, LevelState::fail, "level:12:fail"}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                           // Test names may hold only letters, digits and underscores, so a level
                           // such as -1 cannot go in as it is.
                           return "Level" + NamePart(info.param.levelID) + "_" +
                                  LevelStateName(info.param.state);
                         });

// The file must be absent, not just empty: a service that is off may not even create it.
TEST_F(AnalyticsTest, WithTheNamedEventServiceUnavailableTheDesignEventIsStillSent) {
  NamedEventService::Configure(false);
  LoadAnalytics()->LevelEvent(2, LevelState::start);
  EXPECT_EQ(DesignIds(), std::vector<std::string>{"level:2:start"});
  EXPECT_FALSE(std::filesystem::exists(dir + "/analytics-events.jsonl"));
}

TEST_F(AnalyticsTest, WithBothServicesOffNoFileIsCreated) {
  NamedEventService::Configure(false);
  DesignEventService::Configure(false);
  LoadAnalytics()->LevelEvent(0, LevelState::start);
  EXPECT_FALSE(std::filesystem::exists(dir + "/analytics-events.jsonl"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/analytics-design.jsonl"));
}

// No scene is loaded here, so nothing has started the service since the fixture reset it.
TEST_F(AnalyticsTest, DesignEventsBeforeTheServiceStartedAreDropped) {
  DesignEventService::NewDesignEvent("level:0:start");
  EXPECT_FALSE(std::filesystem::exists(dir + "/analytics-design.jsonl"));
}

TEST_F(AnalyticsTest, TheAnalyticsObjectOutlivesASceneLoad) {
  // A Ref turns false once its object is destroyed, which a plain pointer could not show after the
  // load.
  const Ref<Analytics> analytics = LoadAnalytics();
  SceneManager::LoadSceneJson(kRaceScene, "race.json", LoadSceneMode::Single);
  ctx.Step(2);
  ASSERT_TRUE(analytics);
  EXPECT_EQ(Analytics::Instance(), analytics.Get());
  EXPECT_EQ(ctx.Find("Analytics"), nullptr);  // not in the race's scene: its own
}

// A race is a level numbered by the races finished so far: started when the lights go
// green, completed at the finish, failed when its scene goes unfinished or the game quits.
TEST_F(AnalyticsTest, RacesAreReportedAsLevelsNumberedByTheRacesFinished) {
  // The analytics scene has to come first, since it holds the reporter. The race then replaces it
  // in Single mode, and the reporter must survive that.
  LoadAnalytics();
  PlayerStats::SetFinishedRaceCount(4);
  Scene* race = SceneManager::LoadSceneJson(kRaceScene, "race.json", LoadSceneMode::Single);
  ctx.Step(2);
  ctx.Get<RaceStarter>("Start")->StartRace();
  EXPECT_EQ(DesignIds(), std::vector<std::string>{"level:4:start"});
  FinishLine::RaceFinished.Invoke();
  // The count goes up between the two finish signals, so a second report would show up as
  // level:5:completeRound.
  PlayerStats::SetFinishedRaceCount(5);
  FinishLine::RaceFinished.Invoke();  // once per race
  EXPECT_EQ(DesignIds(), (std::vector<std::string>{"level:4:start", "level:4:completeRound"}));

  // The next track, left before the finish: a fail of level 5.
  (void)race;
  // This load replaces a race that has finished, so it must not add a fail for level 4.
  race = SceneManager::LoadSceneJson(kRaceScene, "race.json", LoadSceneMode::Single);
  ctx.Step(2);
  ctx.Get<RaceStarter>("Start")->StartRace();
  SceneManager::UnloadSceneAsync(race);
  // The unload is asynchronous; these frames let it finish before the file is read.
  ctx.Step(2);
  EXPECT_EQ(DesignIds(), (std::vector<std::string>{"level:4:start", "level:4:completeRound",
                                                   "level:5:start", "level:5:fail"}));

  // And a race running at quit fails too; nothing after a finished one.
  SceneManager::LoadSceneJson(kRaceScene, "race.json", LoadSceneMode::Single);
  ctx.Step(2);
  ctx.Get<RaceStarter>("Start")->StartRace();
  // No frame follows the quit, so the fail has to be in the file when this call returns.
  Runtime::SendQuit();
  const auto ids = DesignIds();
  ASSERT_EQ(ids.size(), 6u);
  EXPECT_EQ(ids[5], "level:5:fail");
  EXPECT_EQ(Named().size(), 6u);
}

}  // namespace
