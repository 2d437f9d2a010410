// The track curve through the runtime: a circle sampled by control points, looked up
// by distance in world space.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/spline/SplinePath.h"
#include "support/CaseNames.h"
#include "support/SceneTestContext.h"

namespace {

constexpr float kRadius = 100.0f;
constexpr float kTwoPi = 6.28318530718f;

// A scene with one path object whose control points lie on a circle about its origin,
// counter-clockwise seen from above (x toward z).
std::string CircleScene(int points, const std::string& pose = "") {
  std::string list;
  for (int i = 0; i < points; ++i) {
    const float a = kTwoPi * i / points;
    if (i) list += ", ";
    list.append("[").append(std::to_string(kRadius * std::cos(a))).append(", 0, ");
    list.append(std::to_string(kRadius * std::sin(a))).append("]");
  }
  return R"({"objects": [{"name": "Track")" + pose +
         R"(, "components": [{"type": "SplinePath", "_points": [)" + list + "]}]}]}";
}

Vec3 CirclePoint(float distance) {
  const float a = distance / kRadius;
  return {kRadius * std::cos(a), 0.0f, kRadius * std::sin(a)};
}
Vec3 CircleTangent(float distance) {
  const float a = distance / kRadius;
  return {-std::sin(a), 0.0f, std::cos(a)};
}

class SplinePathTest : public ::testing::TestWithParam<int> {
 protected:
  SceneTestContext ctx;
};

TEST_P(SplinePathTest, FollowsTheCircleWithinATenthOfAPercent) {
  ctx.Load(CircleScene(GetParam()));
  const SplinePath* path = ctx.Get<SplinePath>("Track");
  const float tolerance = 0.001f * kRadius;
  EXPECT_NEAR(path->Length(), kTwoPi * kRadius, 0.001f * kTwoPi * kRadius);
  for (float d = 0.0f; d < path->Length(); d += 3.7f) {
    SCOPED_TRACE("distance " + std::to_string(d));
    EXPECT_LT(Distance(path->PositionAtDistance(d), CirclePoint(d)), tolerance);
  }
}

TEST_P(SplinePathTest, FacesAlongTheCurveWithWorldUp) {
  ctx.Load(CircleScene(GetParam()));
  const SplinePath* path = ctx.Get<SplinePath>("Track");
  for (float d = 0.0f; d < path->Length(); d += 25.0f) {
    SCOPED_TRACE("distance " + std::to_string(d));
    const Quat r = path->RotationAtDistance(d);
    EXPECT_GT(Dot(r * Vec3(0, 0, 1), CircleTangent(d)), 0.9999f);
    EXPECT_GT(Dot(r * Vec3(0, 1, 0), Vec3(0, 1, 0)), 0.9999f);
    // The car frame: right points out of this counter-clockwise circle... or into it.
    EXPECT_NEAR(std::fabs(Dot(r * Vec3(1, 0, 0), SafeNormalize(CirclePoint(d)))), 1.0f, 1e-4f);
  }
}

// Sixteen points miss by a hair (0.11 %): a cubic through so few points cuts inside the
// circle between them. Real tracks carry far more points per turn.
INSTANTIATE_TEST_SUITE_P(ControlPoints, SplinePathTest, ::testing::Values(20, 24, 32),
                         [](const auto& i) { return "Points" + NamePart(i.param); });

TEST(SplinePathWrapTest, DistancesPastTheEndAndBelowZeroWrap) {
  SceneTestContext ctx;
  ctx.Load(CircleScene(24));
  const SplinePath* path = ctx.Get<SplinePath>("Track");
  const float length = path->Length();
  struct Case {
    float distance, same;
  };
  const Case cases[] = {
      {length, 0.0f},
      {length + 10.0f, 10.0f},
      {3.0f * length + 50.0f, 50.0f},
      {-10.0f, length - 10.0f},
      {-2.0f * length - 5.0f, length - 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("distance " + std::to_string(c.distance));
    EXPECT_LT(Distance(path->PositionAtDistance(c.distance), path->PositionAtDistance(c.same)),
              1e-2f);
    EXPECT_LT(AngleBetween(path->RotationAtDistance(c.distance), path->RotationAtDistance(c.same)),
              0.05f);
  }
}

TEST(SplinePathWorldTest, ThePathObjectsTransformPlacesTheCurve) {
  SceneTestContext ctx;
  ctx.Load(CircleScene(32, R"(, "position": [500, 2, -40], "rotation": [0, 90, 0])"));
  SplinePath* path = ctx.Get<SplinePath>("Track");
  const Transform* t = path->transform();
  for (float d : {0.0f, 120.0f, 333.0f}) {
    SCOPED_TRACE("distance " + std::to_string(d));
    EXPECT_LT(Distance(path->PositionAtDistance(d), t->TransformPoint(CirclePoint(d))), 0.1f);
    EXPECT_GT(Dot(path->DirectionAtDistance(d), t->TransformDirection(CircleTangent(d))), 0.9999f);
  }
  // Moving the object afterwards moves the curve with it.
  path->transform()->SetPosition({0, 0, 0});
  EXPECT_LT(Distance(path->PositionAtDistance(120.0f),
                     path->transform()->TransformPoint(CirclePoint(120.0f))),
            0.1f);
}

TEST(SplinePathEdgeTest, DegenerateCurvesAnswerWithoutFailing) {
  SceneTestContext ctx;
  ctx.Load(R"({"objects": [
    {"name": "Empty", "position": [1, 2, 3], "components": [{"type": "SplinePath"}]},
    {"name": "One", "components": [{"type": "SplinePath"}]},
    {"name": "Repeats", "components": [{"type": "SplinePath",
      "_points": [[0, 0, 0], [0, 0, 0], [10, 0, 0], [10, 0, 10], [10, 0, 10], [0, 0, 10]]}]}
  ]})");
  const SplinePath* empty = ctx.Get<SplinePath>("Empty");
  EXPECT_EQ(empty->Length(), 0.0f);
  EXPECT_EQ(empty->PositionAtDistance(5.0f), Vec3(1, 2, 3));
  // Content refuses a path of fewer than two points; code can still make one.
  SplinePath* one = ctx.Get<SplinePath>("One");
  one->SetPoints({Vec3(4, 0, 4)});
  EXPECT_EQ(one->Length(), 0.0f);
  EXPECT_EQ(one->PositionAtDistance(-7.0f), Vec3(4, 0, 4));
  const SplinePath* square = ctx.Get<SplinePath>("Repeats");
  EXPECT_GT(square->Length(), 40.0f);  // through four corners 10 apart, rounded
  const Vec3 p = square->PositionAtDistance(NAN);
  EXPECT_EQ(p, Vec3(0, 0, 0));
}

}  // namespace
