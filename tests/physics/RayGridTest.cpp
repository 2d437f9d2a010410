// The rays' grid on its own: a segment is never denied a box that its cells meet, lists
// each box once in ascending order, and lists few of a spread-out crowd.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/physics/RayGrid.h"

namespace {

RayGrid::Box CarAt(float x, float z) {
  return {Vec3(x - 1.0f, 0.0f, z - 2.0f), Vec3(x + 1.0f, 1.5f, z + 2.0f), true};
}

// Whether the box's extent over the ground meets the segment's.
bool Overlaps(const RayGrid::Box& b, Vec3 from, Vec3 to) {
  return b.present && b.lo.x <= std::max(from.x, to.x) && b.hi.x >= std::min(from.x, to.x) &&
         b.lo.z <= std::max(from.z, to.z) && b.hi.z >= std::min(from.z, to.z);
}

TEST(RayGridTest, EverySegmentListsEachBoxItMeetsOnceInAscendingOrder) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> at(-200.0f, 200.0f), size(0.2f, 6.0f), reach(-8.0f, 8.0f);
  std::vector<RayGrid::Box> boxes;
  for (int i = 0; i < 80; ++i) {
    const Vec3 lo(at(rng), 0.0f, at(rng));
    boxes.push_back({lo, lo + Vec3(size(rng), 1.0f, size(rng)), i % 9 != 4});  // a few absent
  }
  boxes[10] = {Vec3(-500.0f, 0.0f, -500.0f), Vec3(500.0f, 1.0f, 500.0f), true};  // the ground
  RayGrid grid;
  grid.File(boxes);
  for (int q = 0; q < 400; ++q) {
    const Vec3 from(at(rng), 0.5f, at(rng));
    const Vec3 to = from + Vec3(reach(rng), 0.0f, reach(rng));
    std::vector<uint32_t> near;
    ASSERT_TRUE(grid.Near(from, to, near));
    EXPECT_TRUE(std::is_sorted(near.begin(), near.end()));
    EXPECT_EQ(std::adjacent_find(near.begin(), near.end()), near.end()) << "a box listed twice";
    for (uint32_t i = 0; i < boxes.size(); ++i) {
      const bool listed = std::binary_search(near.begin(), near.end(), i);
      if (Overlaps(boxes[i], from, to)) {
        EXPECT_TRUE(listed) << "query " << q << " missed box " << i;
      }
      if (!boxes[i].present) {
        EXPECT_FALSE(listed) << "box " << i << " is out of the world";
      }
    }
    EXPECT_TRUE(std::binary_search(near.begin(), near.end(), 10u)) << "too large to file";
  }
}

TEST(RayGridTest, AProbeInASpreadOutFieldListsTheCarsNearItAndFollowsThemWhenRefiled) {
  std::vector<RayGrid::Box> cars;
  for (int i = 0; i < 60; ++i) cars.push_back(CarAt(0.0f, 10.0f * static_cast<float>(i)));
  RayGrid grid;
  grid.File(cars);
  EXPECT_FLOAT_EQ(grid.Cell(), 8.0f);  // twice a car's length
  std::vector<uint32_t> near;
  ASSERT_TRUE(grid.Near(Vec3(0.0f, 0.5f, 296.0f), Vec3(0.0f, 0.5f, 299.0f), near));
  EXPECT_TRUE(std::binary_search(near.begin(), near.end(), 30u));
  EXPECT_LE(near.size(), 4u);

  cars[30] = CarAt(0.0f, -400.0f);  // the car drove away; the grid keeps its cell size
  grid.File(cars);
  EXPECT_FLOAT_EQ(grid.Cell(), 8.0f);
  ASSERT_TRUE(grid.Near(Vec3(0.0f, 0.5f, 296.0f), Vec3(0.0f, 0.5f, 299.0f), near));
  EXPECT_FALSE(std::binary_search(near.begin(), near.end(), 30u));
  ASSERT_TRUE(grid.Near(Vec3(0.5f, 0.5f, -401.0f), Vec3(0.5f, 0.5f, -399.0f), near));
  EXPECT_TRUE(std::binary_search(near.begin(), near.end(), 30u));
}

TEST(RayGridTest, LongSegmentsAndFarOutBoxesFallBackToTestingEverything) {
  std::vector<RayGrid::Box> boxes = {CarAt(0.0f, 0.0f),
                                     {Vec3(1e12f, 0.0f, 1e12f), Vec3(1e12f, 1.0f, 1e12f), true}};
  RayGrid grid;
  std::vector<uint32_t> near;
  EXPECT_FALSE(grid.Near(Vec3(0.0f), Vec3(1.0f), near)) << "nothing filed yet";
  grid.File(boxes);
  EXPECT_FALSE(grid.Near(Vec3(0.0f), Vec3(1000.0f, 0.0f, 1000.0f), near));
  EXPECT_FALSE(grid.Near(Vec3(-1e12f, 0.0f, 0.0f), Vec3(-1e12f, 0.0f, 1.0f), near));
  ASSERT_TRUE(grid.Near(Vec3(-50.0f, 0.5f, 40.0f), Vec3(-49.0f, 0.5f, 41.0f), near));
  EXPECT_TRUE(std::binary_search(near.begin(), near.end(), 1u));  // far out: in every query
}

}  // namespace

// A queue of cars on top of each other: a probe through the pile lists every one of them
// once, in ascending order, as it lists a few.
TEST(RayGridTest, AProbeThroughAPileListsEveryCarOnceInOrder) {
  std::vector<RayGrid::Box> cars;
  for (int i = 0; i < 60; ++i) cars.push_back(CarAt(0.0f, 10.0f * static_cast<float>(i)));
  for (int i = 0; i < 40; ++i) cars[static_cast<size_t>(7 + i)] = CarAt(0.1f * (i % 3), 100.0f);
  RayGrid grid;
  grid.File(cars);
  std::vector<uint32_t> near;
  ASSERT_TRUE(grid.Near(Vec3(-6.0f, 0.5f, 99.0f), Vec3(6.0f, 0.5f, 101.0f), near));
  EXPECT_TRUE(std::is_sorted(near.begin(), near.end()));
  EXPECT_EQ(std::adjacent_find(near.begin(), near.end()), near.end()) << "a car listed twice";
  for (uint32_t i = 7; i < 47; ++i)
    EXPECT_TRUE(std::binary_search(near.begin(), near.end(), i)) << "missed car " << i;
}
