// The race scene's preparation: a car in full condition, and the grid from the scene's
// spawner wherever it stands in the scene, or none.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "progress/PlayerStats.h"
#include "race/AbstractSpawner.h"
#include "support/SceneTestContext.h"

namespace {

class CountingSpawner : public AbstractSpawner {
 public:
  void Initialize() override { SceneTestContext::Record("spawn " + gameObject()->Name()); }
};

void RegisterSpawner() { Registry::Global().Component<CountingSpawner>("CountingSpawner"); }

class RaceManagerTest : public ::testing::Test {
 protected:
  RaceManagerTest() {
    RegisterSpawner();
    PlayerStats::InitCarHealthRelatedStats();
    // A worn car left over from the last race.
    PlayerStats::SetGasAmount(10);
    PlayerStats::SetTireIntegrity(20);
    PlayerStats::SetFireHealth(30);
  }
  SceneTestContext ctx;
};

TEST_F(RaceManagerTest, ARaceStartsWithTheCarFull) {
  ctx.Load(R"({"objects": [{"name": "Race", "components": [{"type": "RaceManager"}]}]})");
  ctx.Step(1);  // the race is prepared as the scene starts
  EXPECT_FLOAT_EQ(PlayerStats::CurrentGasAmount(), PlayerStats::MaxGasTankCapacity());
  EXPECT_FLOAT_EQ(PlayerStats::CurrentTireIntegrity(), PlayerStats::MaxTireIntegrity());
  EXPECT_FLOAT_EQ(PlayerStats::CurrentFireHealth(), PlayerStats::MaxFireHealth());
  EXPECT_TRUE(SceneTestContext::Events().empty());  // no spawner: nothing more
}

// Objects are switched on one after the other as a scene is created; a spawner below
// the manager still counts, a switched-off one does not.
TEST(RaceManagerSpawnTest, TheScenesActiveSpawnerBuildsTheGridOnce) {
  RegisterSpawner();
  struct Case {
    const char* objects;
    const char* spawned;
  };
  const Case cases[] = {
      {R"({"name": "Grid", "components": [{"type": "CountingSpawner"}]},
          {"name": "Race", "components": [{"type": "RaceManager"}]})",
       "spawn Grid"},
      {R"({"name": "Race", "components": [{"type": "RaceManager"}]},
          {"name": "Grid", "components": [{"type": "CountingSpawner"}]})",
       "spawn Grid"},
      {R"({"name": "Race", "components": [{"type": "RaceManager"}]},
          {"name": "Off", "active": false, "components": [{"type": "CountingSpawner"}]},
          {"name": "Track", "children": [
            {"name": "Grid", "components": [{"type": "CountingSpawner"}]}]})",
       "spawn Grid"},
      {R"({"name": "Race", "components": [{"type": "RaceManager"}]},
          {"name": "Off", "active": false, "children": [
            {"name": "Grid", "components": [{"type": "CountingSpawner"}]}]})",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects);
    SceneTestContext ctx;
    ctx.Load(std::string(R"({"objects": [)") + c.objects + "]}");
    ctx.Step(1);
    if (c.spawned)
      EXPECT_EQ(SceneTestContext::Events(), std::vector<std::string>{c.spawned});
    else
      EXPECT_TRUE(SceneTestContext::Events().empty());
  }
}

}  // namespace
