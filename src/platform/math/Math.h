#pragma once
// The game's vector types and shared numeric helpers. Left-handed, Y up, Z forward,
// X right; Euler angles in degrees applied Z, then X, then Y. All 32-bit floats.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  ///< stores x, y, z, w; construct with Quat(w, x, y, z)
using Mat4 = glm::mat4;

/// An RGBA colour, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

namespace Math {
inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;
}  // namespace Math

/// x clamped to [lo, hi].
inline float Clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
inline int Clamp(int x, int lo, int hi) { return x < lo ? lo : (x > hi ? hi : x); }
/// x clamped to [0, 1].
inline float Clamped(float x) { return Clamp(x, 0.0f, 1.0f); }
/// a + (b - a) * t with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamped(t); }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamped(t); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamped(t); }
Color Lerp(const Color& a, const Color& b, float t);
/// (v - a) / (b - a) clamped to [0, 1]; 0 when a equals b.
inline float InvLerp(float a, float b, float v) {
  return a == b ? 0.0f : Clamped((v - a) / (b - a));
}
/// Blend along the shorter arc, normalised; t clamped to [0, 1].
Quat NLerp(const Quat& q, const Quat& r, float t);
/// One frame of easing toward target at rate (per second): Lerp(value, target, rate * dt).
inline float EaseTowards(float value, float target, float rate, float dt) {
  return Lerp(value, target, rate * dt);
}
inline Vec3 EaseTowards(Vec3 value, Vec3 target, float rate, float dt) {
  return Lerp(value, target, rate * dt);
}

/// Rotation from Euler angles in degrees (Z, then X, then Y).
Quat EulerToQuat(Vec3 degrees);
/// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 QuatToEuler(const Quat& q);
/// Rotation whose forward is `forward` and whose up leans toward `up`.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
/// Angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b);
/// Rotation by `degrees` about `axis`.
Quat AngleAxis(float degrees, Vec3 axis);
/// Identity rotation.
inline Quat QuatIdentity() { return Quat(1, 0, 0, 0); }
/// Wraps an angle into (-180, 180].
float WrapAngle180(float degrees);
/// Length and normalisation that leave a zero vector alone.
Vec3 SafeNormalize(Vec3 v);
inline float Length(Vec3 v) { return glm::length(v); }
inline float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }
inline float Dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
inline Vec3 Cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }
