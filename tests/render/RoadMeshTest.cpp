/*
 * Builds road, kerb and lane meshes from small synthetic paths and checks their size, side, colour
 * and area. Straight and Circle supply the frames, a RoadStyle the dimensions, and Area and
 * LateralRange reduce the resulting triangles to numbers that can be worked out by hand. Colour is
 * what tells asphalt, dashes and the two kerb shades apart, so several checks filter on it. The
 * heading tests repeat the basic checks in three directions, so that a mistake tied to one world
 * axis shows up. Later tests cover dash and kerb patterns, chunked meshing, closed loops and bad
 * input.
 */
#include "platform/render/RoadMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;

// A straight path from the origin along `forward`, one frame every `step` units.
std::vector<RoadFrame> Straight(Vec3 forward, float length, float step) {
  std::vector<RoadFrame> frames;
  const Vec3 up(0, 1, 0);
  // Left-handed, Y up: right = up x forward.
  const Vec3 right = glm::normalize(glm::cross(up, forward));
  // The slack keeps the last frame when repeated addition drifts slightly past the length. A
  // length of 60 with step 2 yields 31 frames, both ends included.
  for (float s = 0.0f; s <= length + 1e-4f; s += step) frames.push_back({forward * s, right, up});
  return frames;
}

// A closed circle of radius r, travelled clockwise seen from above, right pointing out.
std::vector<RoadFrame> Circle(float r, int count) {
  std::vector<RoadFrame> frames;
  // The first frame is not repeated at the end: with 64 frames the last one sits at 354.375
  // degrees, and the remaining gap is left for the closed flag to fill.
  for (int i = 0; i < count; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
    const Vec3 out(std::cos(a), 0.0f, -std::sin(a));
    frames.push_back({out * r, out, Vec3(0, 1, 0)});
  }
  return frames;
}

bool Same(Color a, Color b) { return a == b; }

// Surface area of the triangles with colour `c` (all colours when c is null).
float Area(const Mesh& m, const Color* c = nullptr) {
  float area = 0.0f;
  const auto& vs = m.Vertices();
  for (std::size_t i = 0; i + 2 < vs.size(); i += 3) {
    // The first vertex's colour stands for the whole triangle, so this relies on faces of a single
    // colour.
    if (c && !Same(vs[i].colour, *c)) continue;
    area += 0.5f * glm::length(glm::cross(vs[i + 1].position - vs[i].position,
                                          vs[i + 2].position - vs[i].position));
  }
  return area;
}

// Offsets along `right` of every vertex, relative to the straight path's centre line.
void LateralRange(const Mesh& m, Vec3 right, float& lo, float& hi) {
  // The limits start inverted, so an empty mesh leaves lo above hi and fails the range checks that
  // follow.
  lo = std::numeric_limits<float>::max();
  hi = std::numeric_limits<float>::lowest();
  for (const Vertex& v : m.Vertices()) {
    // No centre has to be subtracted: the straight path passes through the origin, so its own
    // points have offset 0 along right.
    const float x = glm::dot(v.position, right);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
}

struct Heading {
  const char* name;
  Vec3 forward;
};
void PrintTo(const Heading& c, std::ostream* os) { *os << c.name; }

class RoadHeadingTest : public ::testing::TestWithParam<Heading> {};

TEST_P(RoadHeadingTest, RoadSpansItsWidthAndFacesUp) {
  RoadStyle style;
  style.width = 21.0f;
  const auto frames = Straight(GetParam().forward, 60.0f, 2.0f);
  const Mesh road = RoadMesh::Road(frames, style, false);
  float lo, hi;
  LateralRange(road, frames[0].right, lo, hi);
  EXPECT_NEAR(lo, -10.5f, 1e-3f);
  EXPECT_NEAR(hi, 10.5f, 1e-3f);
  for (const Vertex& v : road.Vertices()) EXPECT_NEAR(v.normal.y, 1.0f, 1e-5f);
  // Counting only asphalt keeps the dashes, which lie above it, out of the sum. The full 21 * 60 =
  // 1260 is expected, so the asphalt must not be cut away beneath them.
  EXPECT_NEAR(Area(road, &style.asphalt), 21.0f * 60.0f, 0.5f);
}

TEST_P(RoadHeadingTest, KerbsLieJustOutsideBothEdges) {
  RoadStyle style;
  style.width = 20.0f;
  style.kerbWidth = 1.5f;
  const auto frames = Straight(GetParam().forward, 30.0f, 3.0f);
  const Vec3 right = frames[0].right;
  const Mesh kerbs = RoadMesh::Kerbs(frames, style, false);
  ASSERT_FALSE(kerbs.Empty());
  // The loop compares absolute offsets, which a kerb on one side alone would satisfy; the two
  // flags make sure both sides exist.
  bool left = false, rightSide = false;
  for (const Vertex& v : kerbs.Vertices()) {
    const float x = glm::dot(v.position, right);
    EXPECT_GE(std::abs(x), 10.0f - 1e-3f);
    EXPECT_LE(std::abs(x), 11.5f + 1e-3f);
    EXPECT_GE(v.position.y, -1e-5f);
    EXPECT_LE(v.position.y, style.kerbHeight + 1e-5f);
    left |= x < 0.0f;
    rightSide |= x > 0.0f;
  }
  EXPECT_TRUE(left && rightSide);
}

TEST_P(RoadHeadingTest, LaneIsOnTheNegativeRightSide) {
  RoadStyle style;
  style.laneOffset = 17.0f;
  style.laneWidth = 10.0f;
  const auto frames = Straight(GetParam().forward, 100.0f, 5.0f);
  const Mesh lane = RoadMesh::Lane(frames, style);
  float lo, hi;
  LateralRange(lane, frames[0].right, lo, hi);
  // The lane is centred at -17 and reaches 5 to either side, hence -22 to -12.
  EXPECT_NEAR(lo, -22.0f, 1e-3f);
  EXPECT_NEAR(hi, -12.0f, 1e-3f);
  EXPECT_NEAR(Area(lane), 10.0f * 100.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Headings, RoadHeadingTest,
                         ::testing::Values(Heading{"North", Vec3(0, 0, 1)},
                                           Heading{"East", Vec3(1, 0, 0)},
                                           Heading{"SouthWest", glm::normalize(Vec3(-1, 0, -1))}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoadMeshTest, TheGameFrameHasThePitLaneOnNegativeX) {
  // Driving along +z in the game's frame, right is +x: the lane must be on -x.
  const auto frames = Straight(Vec3(0, 0, 1), 40.0f, 4.0f);
  // Confirms the helper's handedness first, since the sign checked below means nothing without it.
  ASSERT_EQ(frames[0].right, Vec3(1, 0, 0));
  const Mesh lane = RoadMesh::Lane(frames, RoadStyle{});
  for (const Vertex& v : lane.Vertices()) EXPECT_LT(v.position.x, -10.5f);
}

TEST(RoadMeshTest, DashesCoverTheirShareOfTheLengthAcrossFrameBoundaries) {
  RoadStyle style;
  style.dashLength = 4.0f;
  style.dashGap = 5.0f;
  style.dashWidth = 0.5f;
  // Frames every 1.7 units so dashes straddle segment ends.
  const auto frames = Straight(Vec3(0, 0, 1), 100.3f, 1.7f);
  const Mesh road = RoadMesh::Road(frames, style, false);
  const float length = frames.back().position.z;
  // Whole periods give 4 units each; the rest gives min(rest, 4).
  const float periods = std::floor(length / 9.0f);
  // One period is 4 + 5 = 9 units. A length of 100.3 holds 11 periods, worth 44 units of dash, and
  // the remaining 1.3 is all dash, so about 45.3 is expected.
  const float expected = periods * 4.0f + std::min(length - periods * 9.0f, 4.0f);
  // Dividing the area by the dash width of 0.5 turns it back into a length.
  EXPECT_NEAR(Area(road, &style.dash) / 0.5f, expected, 1e-2f);
  for (const Vertex& v : road.Vertices()) {
    if (Same(v.colour, style.dash)) {
      EXPECT_GT(v.position.y, 0.0f) << "dashes sit above the asphalt";
      EXPECT_LE(std::abs(v.position.x), 0.25f + 1e-4f);
    }
  }
}

TEST(RoadMeshTest, KerbBlocksAlternateEveryKerbLength) {
  RoadStyle style;
  style.kerbLength = 3.0f;
  style.kerbWidth = 1.0f;
  style.kerbHeight = 0.0f;  // only the top surface, so areas are easy to reason about
  // Frames every 2.5 units do not line up with the 3 unit blocks, so blocks must be split inside
  // segments.
  const auto frames = Straight(Vec3(0, 0, 1), 30.0f, 2.5f);
  const Mesh kerbs = RoadMesh::Kerbs(frames, style, false);
  // 30 units = 10 blocks per side, 5 of each colour.
  EXPECT_NEAR(Area(kerbs, &style.kerbA), 2 * 15.0f, 1e-2f);
  EXPECT_NEAR(Area(kerbs, &style.kerbB), 2 * 15.0f, 1e-2f);
  // The first block starts in kerbA.
  for (const Vertex& v : kerbs.Vertices()) {
    // Stops short of 3, where vertices of the first and second block share the same z.
    if (v.position.z < 2.9f) {
      EXPECT_TRUE(Same(v.colour, style.kerbA));
    }
  }
}

TEST(RoadMeshTest, ChunksMeshedFromTheirStartDistanceMatchTheWhole) {
  RoadStyle style;
  style.kerbLength = 3.0f;
  const auto frames = Straight(Vec3(0, 0, 1), 100.0f, 2.5f);
  const Mesh wholeRoad = RoadMesh::Road(frames, style, false);
  const Mesh wholeKerbs = RoadMesh::Kerbs(frames, style, false);
  Mesh roadChunks, kerbChunks;
  // Chunks share their end frames; each starts where the previous one ended.
  for (std::size_t i = 0; i + 1 < frames.size(); i += 7) {
    // Taking 8 frames while advancing by 7 repeats the shared end frame. The 41 frames give six
    // chunks, the last with the 6 frames that are left.
    const std::size_t n = std::min<std::size_t>(8, frames.size() - i);
    const std::span<const RoadFrame> chunk(frames.data() + i, n);
    // The path runs along +z from 0, so z is the distance travelled. The second chunk starts at
    // 17.5, inside the sixth kerb block, which is kerbB; without the start distance its pattern
    // would begin again in kerbA and the areas would differ.
    const float start = frames[i].position.z;
    roadChunks.Append(RoadMesh::Road(chunk, style, false, start), Mat4(1.0f));
    kerbChunks.Append(RoadMesh::Kerbs(chunk, style, false, start), Mat4(1.0f));
  }
  EXPECT_NEAR(Area(roadChunks, &style.dash), Area(wholeRoad, &style.dash), 1e-3f);
  EXPECT_NEAR(Area(kerbChunks, &style.kerbA), Area(wholeKerbs, &style.kerbA), 1e-3f);
  EXPECT_NEAR(Area(kerbChunks, &style.kerbB), Area(wholeKerbs, &style.kerbB), 1e-3f);
}

TEST(RoadMeshTest, ClosedLoopJoinsTheEnds) {
  RoadStyle style;
  style.width = 10.0f;
  // Dashes would add triangles of their own, and the count below expects exactly one more segment
  // of two triangles.
  style.dashLength = 0.0f;
  const auto frames = Circle(100.0f, 64);
  const Mesh open = RoadMesh::Road(frames, style, false);
  const Mesh closed = RoadMesh::Road(frames, style, true);
  EXPECT_EQ(closed.TriangleCount(), open.TriangleCount() + 2);
  // An annulus between radii 95 and 105, as a 64-sided polygon.
  const float polygon =
      0.5f * 64.0f * std::sin(2.0f * kPi / 64.0f) * (105.0f * 105.0f - 95.0f * 95.0f);
  EXPECT_NEAR(Area(closed), polygon, polygon * 1e-3f);
  for (const Vertex& v : closed.Vertices()) {
    const float r = std::hypot(v.position.x, v.position.z);
    // The straight inner edges cut inside the circle, nearest the centre at their midpoints: 95 *
    // cos(pi / 64) is about 94.89.
    EXPECT_GE(r, 95.0f * std::cos(kPi / 64.0f) - 1e-2f);
    EXPECT_LE(r, 105.0f + 1e-2f);
  }
}

TEST(RoadMeshTest, BadFramesAndStylesGiveNoBrokenGeometry) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<RoadFrame> frames = Straight(Vec3(0, 0, 1), 20.0f, 2.0f);
  // Three different faults: a position that is not a number, a right vector without length and an
  // infinite up vector. The other frames stay usable.
  frames[3].position.x = nan;
  frames[5].right = Vec3(0);
  frames[6].up = Vec3(std::numeric_limits<float>::infinity(), 0, 0);
  RoadStyle broken;
  broken.width = nan;
  broken.kerbLength = -1.0f;
  broken.dashGap = nan;
  broken.laneWidth = -3.0f;
  const std::vector<RoadFrame> none;
  const std::vector<RoadFrame> one(1);
  for (const RoadStyle& style : {RoadStyle{}, broken}) {
    for (const auto& f : {frames, none, one}) {
      for (const Mesh& m : {RoadMesh::Road(f, style, true), RoadMesh::Kerbs(f, style, true),
                            RoadMesh::Lane(f, style)}) {
        for (const Vertex& v : m.Vertices()) {
          EXPECT_TRUE(std::isfinite(v.position.x + v.position.y + v.position.z));
          EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
        }
      }
    }
  }
  EXPECT_TRUE(RoadMesh::Road(one, RoadStyle{}, true).Empty());
  EXPECT_TRUE(RoadMesh::Road(frames, broken, false).Empty());
  // The loop above accepts empty meshes, so this makes sure a few bad frames do not remove the
  // whole road.
  EXPECT_FALSE(RoadMesh::Road(frames, RoadStyle{}, false).Empty());
}

}  // namespace
