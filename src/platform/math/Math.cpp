/*
 * Colour blending, rotation and angle helpers, with no state between calls. Angles are degrees
 * outside and radians inside. EulerToQuat and QuatToEuler rely on the same rotation order, so they
 * must change together.
 */
#include "platform/math/Math.h"

#include <cmath>

Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamped(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Quat NLerp(const Quat& q, const Quat& r0, float t) {
  t = Clamped(t);
  Quat r = r0;
  // q and -q are the same rotation; flipping the sign blends along the shorter arc.
  if (glm::dot(q, r) < 0.0f) r = -r;
  Quat out(q.w + (r.w - q.w) * t, q.x + (r.x - q.x) * t, q.y + (r.y - q.y) * t,
           q.z + (r.z - q.z) * t);
  const float len = std::sqrt(glm::dot(out, out));
  if (len <= 0.0f) return QuatIdentity();
  return Quat(out.w / len, out.x / len, out.y / len, out.z / len);
}

Quat AngleAxis(float degrees, Vec3 axis) {
  return glm::angleAxis(degrees * Math::Deg2Rad, SafeNormalize(axis));
}

Quat EulerToQuat(Vec3 d) {
  // Z first, then X, then Y: q = qy * qx * qz.
  const Quat qx = glm::angleAxis(d.x * Math::Deg2Rad, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(d.y * Math::Deg2Rad, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(d.z * Math::Deg2Rad, Vec3(0, 0, 1));
  return qy * qx * qz;
}

namespace {
float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // A tiny negative angle such as -0.000001 rounds to exactly 360 when 360 is added, so it is
  // brought back to 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}
}  // namespace

Vec3 QuatToEuler(const Quat& q) {
  // R = Ry * Rx * Rz; m[col][row] in glm. Row 1, column 2 holds -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the value just past 1, where asin returns NaN.
  const float sx = Clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999995f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold all of the roll into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return Vec3(Wrap360(x * Math::Rad2Deg), Wrap360(y * Math::Rad2Deg), Wrap360(z * Math::Rad2Deg));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  Vec3 z = SafeNormalize(forward);
  if (glm::length(z) == 0.0f) return QuatIdentity();
  Vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) x = glm::cross(Vec3(0, 0, 1), z);  // forward is parallel to up
  // Reached when forward and up both lie along Z, so both cross products vanish.
  if (glm::length(x) < 1e-6f) x = Vec3(1, 0, 0);
  x = glm::normalize(x);
  const Vec3 y = glm::cross(z, x);
  glm::mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

float AngleBetween(const Quat& a, const Quat& b) {
  // The absolute value makes q and -q zero degrees apart.
  const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(d > 1.0f ? 1.0f : d) * Math::Rad2Deg;
}

// The result lies above -180 and up to 180: 190 gives -170, and -180 gives 180.
float WrapAngle180(float a) {
  a = std::fmod(a, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

Vec3 SafeNormalize(Vec3 v) {
  const float len = glm::length(v);
  return len > 1e-12f ? v / len : Vec3(0);
}
