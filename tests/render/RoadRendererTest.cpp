/*
 * Loads small scenes from JSON and inspects the chunk meshes a RoadRenderer builds along a
 * SplinePath. TrackJson supplies a loop with distinct lane and asphalt colours, and individual
 * tests splice in the fields they vary. LaneOffsetsAt then samples the chunks at a distance along
 * the path and reports where lane vertices lie sideways. With these the tests check the lane's
 * extent, side and height, the chunk division, how the path is found, and when the geometry key
 * changes.
 */
#include "platform/render/RoadRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/spline/SplinePath.h"
#include "support/SceneTestContext.h"

namespace {

// A loop whose first 300 units run straight along +z at x = 0, then round and back.
// The road's colours are set apart so a test can tell the surfaces by their vertices.
std::string TrackJson(const std::string& fields) {
  // The extra fields are pasted straight after the last renderer property, so a non-empty string
  // has to begin with a comma.
  return R"({"objects": [{"name": "Track", "components": [
      {"type": "SplinePath", "_points": [[0, 0, -100], [0, 0, 0], [0, 0, 100], [0, 0, 200],
        [50, 0, 250], [100, 0, 200], [100, 0, -100], [50, 0, -150]]},
      {"type": "RoadRenderer", "_laneColor": [0, 1, 0, 1], "_asphaltColor": [0.2, 0.2, 0.2, 1])" +
         fields + "}]}]}";
}

// These two must match the colours written in TrackJson, because vertices are picked out by exact
// equality.
const Color kLane{0, 1, 0, 1};
const Color kAsphalt{0.2f, 0.2f, 0.2f, 1};

float Wrap(float d, float length) {
  // fmod keeps the sign of its first argument, so a negative distance needs one length added: -40
  // on a lap of 1000 becomes 960.
  const float w = std::fmod(d, length);
  return w < 0.0f ? w + length : w;
}

// Lane vertices across the path at `distance`: their offsets along the path's right.
std::vector<float> LaneOffsetsAt(const std::vector<Mesh>& chunks, const SplinePath& path,
                                 float distance) {
  const float d = Wrap(distance, path.Length());
  const Vec3 p = path.PositionAtDistance(d);
  const Quat rot = path.RotationAtDistance(d);
  // The path's rotation turns local +z into the direction of travel and local +x into its right.
  const Vec3 forward = rot * Vec3(0, 0, 1), right = rot * Vec3(1, 0, 0);
  std::vector<float> offsets;
  for (const Mesh& m : chunks) {
    for (const Vertex& v : m.Vertices()) {
      if (!(v.colour == kLane)) continue;
      const Vec3 rel = v.position - p;
      // Keeps a slab 2.5 units to either side of the sample along the direction of travel. The
      // slab reaches sideways without end, so the 40 unit limit is what drops the other leg of the
      // loop, 100 units away.
      if (std::abs(glm::dot(rel, forward)) < 2.5f && glm::length(rel) < 40.0f)
        offsets.push_back(glm::dot(rel, right));
    }
  }
  return offsets;
}

// Both lists hold distances along the lap, and negative ones are wrapped by LaneOffsetsAt. Start
// and end may lie on either side of distance 0, and equal values stand for a full lap.
struct LaneCase {
  const char* name;
  std::string fields;
  std::vector<float> with;     // distances where the lane runs (negative: before the finish)
  std::vector<float> without;  // distances where it does not
};
void PrintTo(const LaneCase& c, std::ostream* os) { *os << c.name; }

class PitLaneExtent : public ::testing::TestWithParam<LaneCase> {};

TEST_P(PitLaneExtent, RunsExactlyBetweenItsStartAndEnd) {
  const LaneCase& c = GetParam();
  SceneTestContext ctx;
  ctx.Load(TrackJson(c.fields));
  const auto* road = ctx.Get<RoadRenderer>("Track");
  const auto chunks = road->BuildChunks();
  // The samples stay at least 20 units away from the configured ends, so the 2.5 unit slab cannot
  // reach across one.
  for (const float d : c.with)
    EXPECT_FALSE(LaneOffsetsAt(chunks, *road->Path(), d).empty()) << "no lane at " << d;
  for (const float d : c.without)
    EXPECT_TRUE(LaneOffsetsAt(chunks, *road->Path(), d).empty()) << "a lane at " << d;
}

INSTANTIATE_TEST_SUITE_P(
    RoadRenderer, PitLaneExtent,
    ::testing::Values(LaneCase{"PartOfTheStraight",
                               R"(, "_laneStart": 40, "_laneEnd": 160)",
                               {60, 100, 140},
                               {10, 200, 500}},
                      LaneCase{"AcrossTheFinishLine",
                               R"(, "_laneStart": -60, "_laneEnd": 60)",
                               {-40, 0, 40},
                               {100, 200, -120}},
                      LaneCase{"WholeLapWhenStartAndEndMeet",
                               R"(, "_laneStart": 30, "_laneEnd": 30)",
                               {0, 100, 250, -10},
                               {}},
                      LaneCase{"NoneWithoutWidth", R"(, "_laneWidth": 0)", {}, {0, 100, 250}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoadRenderer, PitLaneLiesOnTheNegativeXSideAndSlidesInAtItsEnds) {
  SceneTestContext ctx;
  ctx.Load(TrackJson(R"(, "_width": 20, "_laneOffset": 17, "_laneWidth": 8,
      "_laneStart": 40, "_laneEnd": 200, "_laneTaper": 30)"));
  const auto* road = ctx.Get<RoadRenderer>("Track");
  const auto chunks = road->BuildChunks();
  // Mid-lane: the full offset to the left of travel, edges at 17 -/+ 4.
  for (const float o : LaneOffsetsAt(chunks, *road->Path(), 120)) {
    // Distance 120 is clear of the 30 unit tapers at 40 and 200. A lane 8 wide centred at -17 has
    // its edges at -21 and -13.
    EXPECT_NEAR(o, -17.0f, 4.0f + 0.01f);
  }
  // At its start the lane lies under the road (inside the asphalt's half width).
  const auto entry = LaneOffsetsAt(chunks, *road->Path(), 40);
  // Without this an absent lane would pass, as the loop below would have nothing to check.
  ASSERT_FALSE(entry.empty());
  for (const float o : entry) {
    EXPECT_LE(o, 0.5f);
    // The half width is 20 / 2 = 10, with 0.5 of slack.
    EXPECT_GE(o, -10.5f) << "the entry starts under the road, not beside it";
  }
}

TEST(RoadRenderer, PitLaneLiesJustBelowTheRoadSoTheRoadWinsWhereTheyMeet) {
  SceneTestContext ctx;
  ctx.Load(TrackJson(R"(, "_laneStart": 0, "_laneEnd": 250)"));
  const auto chunks = ctx.Get<RoadRenderer>("Track")->BuildChunks();
  float laneTop = -1e9f, roadBottom = 1e9f;
  for (const Mesh& m : chunks) {
    for (const Vertex& v : m.Vertices()) {
      // Compares heights on the straight only, away from the bends and from the return leg at x =
      // 100.
      if (v.position.z < -50.0f || v.position.z > 150.0f || v.position.x > 50.0f) continue;
      if (v.colour == kLane) laneTop = std::max(laneTop, v.position.y);
      if (v.colour == kAsphalt) roadBottom = std::min(roadBottom, v.position.y);
    }
  }
  EXPECT_LT(laneTop, roadBottom);
  // Also fails when either surface is missing, because the starting values of -1e9 and 1e9 then
  // remain and are far apart.
  EXPECT_GT(laneTop, roadBottom - 0.1f) << "the lane stays close under the road";
}

TEST(RoadRenderer, ChunksCoverTheWholeLapAtAboutTheirLength) {
  SceneTestContext ctx;
  ctx.Load(TrackJson(R"(, "_chunkLength": 50)"));
  const auto* road = ctx.Get<RoadRenderer>("Track");
  const SplinePath& path = *road->Path();
  const auto chunks = road->BuildChunks();
  EXPECT_EQ(static_cast<long>(chunks.size()), std::lround(path.Length() / 50.0f));
  std::vector<std::pair<Vec3, Vec3>> bounds;
  // The boxes are padded by 0.5, as a level road has almost no height and path points may fall
  // right on a box's face.
  for (const Mesh& m : chunks) bounds.emplace_back(m.BoundsMin() - 0.5f, m.BoundsMax() + 0.5f);
  for (float d = 0.0f; d < path.Length(); d += 3.0f) {
    const Vec3 p = path.PositionAtDistance(d);
    bool covered = false;
    for (const auto& [lo, hi] : bounds)
      covered |= glm::all(glm::greaterThanEqual(p, lo)) && glm::all(glm::lessThanEqual(p, hi));
    EXPECT_TRUE(covered) << "no chunk holds the road at " << d;
  }
}

TEST(RoadRenderer, UsesTheSplinePathOnItsObjectWhenNoneIsNamed) {
  SceneTestContext ctx;
  ctx.Load(TrackJson(""));
  const auto* road = ctx.Get<RoadRenderer>("Track");
  EXPECT_EQ(road->Path(), ctx.Get<SplinePath>("Track"));
  EXPECT_FALSE(road->BuildChunks().empty());
}

TEST(RoadRenderer, NamedPathOnAnotherObjectIsMeshed) {
  SceneTestContext ctx;
  ctx.Load(R"({"objects": [
      {"name": "Line", "components": [{"type": "SplinePath",
        "_points": [[0, 0, 0], [0, 0, 100], [100, 0, 100], [100, 0, 0]]}]},
      {"name": "Road", "components": [{"type": "RoadRenderer", "_path": "Line"}]},
      {"name": "Bare", "components": [{"type": "RoadRenderer"}]}]})");
  // The road's own object has no SplinePath here, so the path can only come from the name. The
  // third object has neither and must yield no chunks.
  EXPECT_EQ(ctx.Get<RoadRenderer>("Road")->Path(), ctx.Get<SplinePath>("Line"));
  EXPECT_FALSE(ctx.Get<RoadRenderer>("Road")->BuildChunks().empty());
  EXPECT_TRUE(ctx.Get<RoadRenderer>("Bare")->BuildChunks().empty()) << "no path, no road";
}

TEST(RoadRenderer, GeometryKeyFollowsThePathAndChanges) {
  SceneTestContext ctx;
  ctx.Load(TrackJson(""));
  auto* road = ctx.Get<RoadRenderer>("Track");
  const auto key = road->GeometryKey();
  EXPECT_EQ(road->GeometryKey(), key) << "stable while nothing changes";
  // This is a copy, so the edit below reaches the path only through SetPoints.
  auto points = road->Path()->Points();
  points[1].x += 5.0f;
  road->Path()->SetPoints(points);
  const auto moved = road->GeometryKey();
  EXPECT_NE(moved, key);
  ctx.Find("Track")->transform()->SetPosition(Vec3(0, 0, 10));
  EXPECT_NE(road->GeometryKey(), moved) << "moving the path's object moves the road";
  // Each change is compared with the key taken just before it, so an earlier difference cannot
  // hide one that has no effect.
  const auto placed = road->GeometryKey();
  road->MarkChanged();
  EXPECT_NE(road->GeometryKey(), placed);
}

}  // namespace
