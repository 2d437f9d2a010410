/*
 * Checks the math helpers against values that can be worked out by hand: interpolation with a
 * clamped factor, Euler angles in degrees, quaternion blending and look rotations. Round trips are
 * judged by the angle between two rotations, not by their numbers, because q and -q are the same
 * rotation and one rotation can have several Euler triples.
 */
#include <gtest/gtest.h>

#include "platform/math/Math.h"

TEST(Math, LerpAndInvLerpClamp) {
  EXPECT_FLOAT_EQ(Lerp(2.f, 4.f, 0.5f), 3.f);
  EXPECT_FLOAT_EQ(Lerp(2.f, 4.f, -1.f), 2.f);
  EXPECT_FLOAT_EQ(Lerp(2.f, 4.f, 7.f), 4.f);
  EXPECT_FLOAT_EQ(InvLerp(2.f, 4.f, 3.f), 0.5f);
  EXPECT_FLOAT_EQ(InvLerp(2.f, 4.f, 9.f), 1.f);
  // A range of zero width would divide by zero; the result must be 0, not NaN.
  EXPECT_FLOAT_EQ(InvLerp(3.f, 3.f, 3.f), 0.f);
  EXPECT_FLOAT_EQ(Clamped(-0.1f), 0.f);
  EXPECT_EQ(Lerp(Vec3(0), Vec3(2, 4, 6), 2.f), Vec3(2, 4, 6));
}

TEST(Math, EulerRoundTripsInZxyOrder) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 90, 0}, {45, 300, 10}, {80, 170, 350}};
  for (Vec3 e : cases) {
    const Quat q = EulerToQuat(e);
    const Quat back = EulerToQuat(QuatToEuler(q));
    EXPECT_LT(AngleBetween(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
  // Yaw of +90 turns forward onto right; Z is applied before X and Y.
  const Vec3 f = EulerToQuat({0, 90, 0}) * Vec3(0, 0, 1);
  EXPECT_NEAR(f.x, 1, 1e-5);
  // Quaternion products apply right to left: Z by 10 first, then X by 20, then Y by 30.
  const Quat zxy = AngleAxis(30, {0, 1, 0}) * AngleAxis(20, {1, 0, 0}) * AngleAxis(10, {0, 0, 1});
  EXPECT_LT(AngleBetween(EulerToQuat({20, 30, 10}), zxy), 0.01f);
}

TEST(Math, NLerpTakesTheShorterArc) {
  const Quat a = EulerToQuat({0, 10, 0});
  const Quat b = -EulerToQuat({0, 30, 0});  // same rotation, opposite hemisphere
  // The plain component average of opposite hemispheres would nearly cancel instead of landing on
  // yaw 20.
  const Quat m = NLerp(a, b, 0.5f);
  EXPECT_NEAR(QuatToEuler(m).y, 20, 0.05);
  EXPECT_NEAR(glm::length(m), 1, 1e-5);
  EXPECT_LT(AngleBetween(NLerp(a, b, 3.f), b), 0.01f);  // t clamps
}

TEST(Math, LookRotationFacesForward) {
  const Vec3 dir = glm::normalize(Vec3(1, 0, 1));
  const Quat q = LookRotation(dir);
  const Vec3 f = q * Vec3(0, 0, 1);
  EXPECT_NEAR(glm::dot(f, dir), 1, 1e-5);
  EXPECT_NEAR(QuatToEuler(q).y, 45, 1e-3);
  EXPECT_NEAR(AngleBetween(QuatIdentity(), EulerToQuat({0, 90, 0})), 90, 1e-3);
}
