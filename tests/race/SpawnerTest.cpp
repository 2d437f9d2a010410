// The starting grid: centred slots, one empty slot per row that never jumps across the
// road, the player alone at the back, and the computer cars filling from the back.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/scene/Find.h"
#include "race/RaceTestCars.h"
#include "race/Spawner.h"
#include "support/SceneTestContext.h"

namespace {

struct GridOptions {
  int rowCount = 3;
  int placeCount = 4;
  float rowDistance = 6;
  float placeDistance = 12;
  int enemyCarCount = 1;
  const char* templateObject = "Template";  // nullptr: no template
  const char* templateCar = "TestCar";
};

std::string GridScene(const GridOptions& o) {
  std::string spawner =
      R"({"type": "Spawner", "_carPlayer": "Player", "_rowCount": )" + std::to_string(o.rowCount) +
      R"(, "_placeCount": )" + std::to_string(o.placeCount) + R"(, "_rowDistance": )" +
      std::to_string(o.rowDistance) + R"(, "_placeDistance": )" + std::to_string(o.placeDistance) +
      R"(, "_enemyCarCount": )" + std::to_string(o.enemyCarCount);
  if (o.templateObject)
    spawner += std::string(R"(, "_carAITemplate": ")") + o.templateObject + "\"";
  spawner += "}";
  return std::string(R"({"objects": [
    {"name": "Player", "active": false, "components": [{"type": "TestPlayer"}]},
    {"name": "Template", "active": false, "components": [{"type": ")") +
         o.templateCar + R"("}]},
    {"name": "Grid", "components": [)" +
         spawner + R"(]}]})";
}

// Every slot of the grid as the rows lay them out, minus each row's recorded empty slot.
std::vector<Vec3> ExpectedFreeSlots(const GridOptions& o, const std::map<int, int>& skipped) {
  const float c = o.rowCount % 2 == 0 ? 0.5f : 0.0f;
  std::vector<Vec3> slots;
  for (int k = 1; k < o.placeCount; ++k)
    for (int i = 0; i < o.rowCount; ++i)
      if (skipped.at(k) != i)
        slots.push_back(Vec3((c + i - o.rowCount / 2) * o.rowDistance, 0, k * o.placeDistance));
  return slots;
}

class SpawnerTest : public ::testing::Test {
 protected:
  // A fresh runtime with the grid scene; the generator seeded after it was made.
  Spawner* Build(const GridOptions& o, uint32_t seed = 1) {
    RegisterTestCars();
    ctx.reset();
    ctx = std::make_unique<SceneTestContext>();
    Random::Seed(seed);
    ctx->Load(GridScene(o));
    spawner = ctx->Get<Spawner>("Grid");
    spawnedEvents = 0;
    spawner->OnCarSpawned.AddListener([this] { ++spawnedEvents; });
    return spawner;
  }

  std::unique_ptr<SceneTestContext> ctx;
  Spawner* spawner = nullptr;
  int spawnedEvents = 0;
};

struct PlayerSlotCase {
  int rowCount;
  float rowDistance;
  float playerX;
  size_t freeAfterPlayer;
};

// The player takes the middle slot of the rearmost row (just right of centre for an even
// count) and the rest of that row stays empty.
TEST_F(SpawnerTest, ThePlayerStartsAloneOnTheRearmostRowsMiddleSlot) {
  const PlayerSlotCase cases[] = {
      {3, 6, 0, 6},  // 4 rows: 3 + 2 + 2 + 2 slots, the player's row removed
      {4, 2, 1, 9},  // slots at -3, -1, +1, +3
      {5, 4, 0, 12},
      {1, 6, 0, 0},  // a single file: every later row is empty
  };
  for (const PlayerSlotCase& c : cases) {
    SCOPED_TRACE(c.rowCount);
    GridOptions o{c.rowCount, 4, c.rowDistance, 12};
    o.templateObject = nullptr;  // no computer cars: the free slots stay
    Spawner* s = Build(o);
    s->Initialize();
    ASSERT_EQ(TestPlayer::placed.size(), 1u);
    EXPECT_FLOAT_EQ(TestPlayer::placed[0].x, c.playerX);
    EXPECT_FLOAT_EQ(TestPlayer::placed[0].z, 0);
    EXPECT_EQ(TestPlayer::initCount, 1);
    EXPECT_EQ(s->OpenSet().size(), c.freeAfterPlayer);
    EXPECT_EQ(s->OpenSet(), ExpectedFreeSlots(o, s->SkippedPlacesInRows()));
  }
}

TEST_F(SpawnerTest, EveryRowButTheRearmostLeavesOneSlotEmpty) {
  GridOptions o;
  o.templateObject = nullptr;
  Build(o)->Initialize();
  const auto& skipped = spawner->SkippedPlacesInRows();
  ASSERT_EQ(skipped.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    ASSERT_TRUE(skipped.count(k));
    EXPECT_GE(skipped.at(k), 0);
    EXPECT_LT(skipped.at(k), 3);
  }
}

struct SkipCase {
  int rowCount;
  std::map<int, std::set<int>> next;  // empty slot of a row -> those seen in the next
};

// Over many grids, the empty slot after an edge slot never jumps to the other edge,
// and every move that is allowed does happen.
TEST_F(SpawnerTest, TheEmptySlotNeverJumpsAcrossTheRoad) {
  const SkipCase cases[] = {
      {3, {{0, {0, 1}}, {1, {0, 1, 2}}, {2, {1, 2}}}},
      {4, {{0, {0, 1, 2}}, {1, {0, 1, 2, 3}}, {2, {0, 1, 2, 3}}, {3, {1, 2, 3}}}},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.rowCount);
    std::map<int, std::set<int>> seen;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      GridOptions o{c.rowCount, 40, 6, 12};
      o.templateObject = nullptr;
      Spawner* s = Build(o, seed);
      s->Initialize();
      const auto& skipped = s->SkippedPlacesInRows();
      for (int k = 1; k + 1 < 40; ++k) seen[skipped.at(k)].insert(skipped.at(k + 1));
      EXPECT_EQ(s->OpenSet(), ExpectedFreeSlots(o, skipped));
    }
    EXPECT_EQ(seen, c.next);
  }
}

struct CountCase {
  int enemyCarCount;
  int created;
};

TEST_F(SpawnerTest, TheComputerCarsFillTheGridFromTheBack) {
  // 3 x 4: six free slots; with fewer than eight free a "random" car still takes the
  // first one, so the order is fixed whatever the draws.
  const CountCase cases[] = {{5, 5}, {6, 6}, {0, 6}, {9, 6}, {-1, 6}, {1, 1}};
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.enemyCarCount);
    for (uint32_t seed = 1; seed <= 5; ++seed) {
      GridOptions o;
      o.enemyCarCount = c.enemyCarCount;
      Spawner* s = Build(o, seed);
      s->Initialize();
      const std::vector<Vec3> free = ExpectedFreeSlots(o, s->SkippedPlacesInRows());
      ASSERT_EQ(TestCar::initCount, c.created);
      ASSERT_EQ(TestCar::placed.size(), static_cast<size_t>(c.created));
      EXPECT_EQ(TestCar::placed, std::vector<Vec3>(free.begin(), free.begin() + c.created));
      EXPECT_EQ(s->OpenSet(), std::vector<Vec3>(free.begin() + c.created, free.end()));
      // Each is a copy of the template, switched on by its own InitCar.
      EXPECT_EQ(FindObjectsOfType<TestCar>().size(), static_cast<size_t>(c.created));
    }
  }
}

// With eight free slots a car that draws the random slot may take the second one.
TEST_F(SpawnerTest, ARandomPlacementStaysInTheRearmostQuarter) {
  std::set<size_t> firstCarSlots;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    GridOptions o{3, 5, 6, 12};  // 3 + 4 x 2 slots: 8 free behind the player
    o.enemyCarCount = 1;
    Spawner* s = Build(o, seed);
    s->Initialize();
    const std::vector<Vec3> free = ExpectedFreeSlots(o, s->SkippedPlacesInRows());
    ASSERT_EQ(free.size(), 8u);
    ASSERT_EQ(TestCar::placed.size(), 1u);
    for (size_t j = 0; j < free.size(); ++j)
      if (free[j] == TestCar::placed[0]) firstCarSlots.insert(j);
    EXPECT_EQ(s->OpenSet().size(), 7u);
  }
  EXPECT_EQ(firstCarSlots, (std::set<size_t>{0, 1}));
}

TEST_F(SpawnerTest, TheGridIsBuiltOnceAndAnnouncedOnce) {
  GridOptions o;
  o.enemyCarCount = 3;
  Build(o);
  EXPECT_FALSE(spawner->IsInit());
  spawner->Initialize();
  spawner->Initialize();
  EXPECT_TRUE(spawner->IsInit());
  EXPECT_EQ(spawnedEvents, 1);
  EXPECT_EQ(TestCar::initCount, 3);
  EXPECT_EQ(TestPlayer::initCount, 1);
}

struct FailureCase {
  const char* name;
  GridOptions options;
  int aiCars;
  size_t playerPlaced;
};

TEST_F(SpawnerTest, MissingPiecesLeaveTheRestOfTheGrid) {
  GridOptions noCarOnTemplate;
  noCarOnTemplate.enemyCarCount = 4;
  noCarOnTemplate.templateCar = "NotACar";
  GridOptions noRows;
  noRows.placeCount = 0;
  GridOptions noSlots;
  noSlots.rowCount = 0;
  GridOptions playerOnly;
  playerOnly.placeCount = 1;
  const FailureCase cases[] = {
      {"a template without a car creates none", noCarOnTemplate, 0, 1},
      {"no grid rows: the player keeps its place", noRows, 0, 0},
      {"no slots: the player keeps its place", noSlots, 0, 0},
      {"only the player's row: no free slot", playerOnly, 0, 1},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Spawner* s = Build(c.options);
    s->Initialize();
    EXPECT_EQ(TestCar::initCount, c.aiCars);
    EXPECT_EQ(TestPlayer::placed.size(), c.playerPlaced);
    EXPECT_EQ(TestPlayer::initCount, 1);  // the car is built either way
    EXPECT_EQ(spawnedEvents, 1);
  }
}

}  // namespace

// A field size set from outside (the --cars flag) overrides the scene's count and adds
// grid rows until every car has a slot; none leaves the override set.
TEST_F(SpawnerTest, AFieldSizeFromOutsideAddsRowsForEveryCar) {
  const CountCase cases[] = {{2, 2}, {6, 6}, {7, 7}, {63, 63}};
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.enemyCarCount);
    Spawner::SetEnemyCarCountOverride(c.enemyCarCount);
    Spawner* s = Build(GridOptions{});  // the scene asks for 1 car on 4 rows of 3
    s->Initialize();
    Spawner::SetEnemyCarCountOverride(0);
    EXPECT_EQ(TestCar::initCount, c.created);
    EXPECT_EQ(FindObjectsOfType<TestCar>().size(), static_cast<size_t>(c.created));
    // Every car on its own slot, each row ahead of the player's keeping one empty.
    const std::set<std::pair<float, float>> slots = [&] {
      std::set<std::pair<float, float>> out;
      for (const Vec3& p : TestCar::placed) out.insert({p.x, p.z});
      return out;
    }();
    EXPECT_EQ(slots.size(), static_cast<size_t>(c.created));
    for (const auto& [row, slot] : s->SkippedPlacesInRows())
      EXPECT_EQ(slots.count({(slot - 1) * 6.0f, row * 12.0f}), 0u) << row;
  }
}
