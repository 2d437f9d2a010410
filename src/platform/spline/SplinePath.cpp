/*
 * Evaluates a closed smooth curve through a list of local points, by distance travelled in world
 * space. Position and direction queries go through Locate, which first has Refresh rebuild the
 * cubic segments and the cumulative length table if the points or the transform's matrix changed.
 * Locate then turns the distance into a segment and a parameter to evaluate. Without usable
 * points, the queries fall back to the transform's own pose.
 */
#include "platform/spline/SplinePath.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace {
// Samples per segment of the arc-length table: a chord of a tight curve's segment is
// then well within a thousandth of its arc.
constexpr int kSamples = 32;

Vec3 Evaluate(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float t) {
  return ((a * t + b) * t + c) * t + d;
}

// Knot interval of centripetal Catmull-Rom (alpha 0.5); never zero.
float Knot(Vec3 p, Vec3 q) { return std::max(std::sqrt(glm::length(q - p)), 1e-4f); }
}  // namespace

void SplinePath::SetPoints(std::vector<Vec3> localPoints) {
  _points = std::move(localPoints);
  _dirty = true;
}

void SplinePath::Refresh() const {
  const Mat4 m = transform()->LocalToWorld();
  // The table holds world lengths, so moving, rotating or scaling the object forces a rebuild as
  // well.
  if (_dirty || m != _builtFor) Build(m);
}

void SplinePath::Build(const Mat4& localToWorld) const {
  _dirty = false;
  _builtFor = localToWorld;
  _segments.clear();
  _table.clear();
  _length = 0.0f;

  // World points, without repeats (a repeated point would make a zero-length knot).
  std::vector<Vec3> p;
  for (const Vec3& local : _points) {
    const Vec3 w = Vec3(localToWorld * Vec4(local, 1.0f));
    // A non-finite point would spoil every length summed after it, so it is left out of the curve.
    if (!std::isfinite(w.x) || !std::isfinite(w.y) || !std::isfinite(w.z)) continue;
    if (p.empty() || glm::length(w - p.back()) > 1e-5f) p.push_back(w);
  }
  while (p.size() > 1 && glm::length(p.front() - p.back()) <= 1e-5f) p.pop_back();
  const size_t n = p.size();
  if (n < 2) {
    // A single point becomes a constant segment of zero length, so Locate still succeeds and
    // yields that point.
    if (n == 1) _segments.push_back({Vec3(0.0f), Vec3(0.0f), Vec3(0.0f), p[0]});
    _table.push_back(0.0f);
    return;
  }

  _segments.reserve(n);
  _table.reserve(n * kSamples + 1);
  _table.push_back(0.0f);
  for (size_t i = 0; i < n; ++i) {
    // Indices wrap to close the loop: with n = 4 and i = 3 they are 2, 3, 0 and 1, so the last
    // segment runs back to the first point.
    const Vec3 p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
    const float t01 = Knot(p0, p1), t12 = Knot(p1, p2), t23 = Knot(p2, p3);
    // Tangents of the centripetal curve, scaled to the unit parameter of this segment.
    const Vec3 m1 = (p2 - p1) + t12 * ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12));
    const Vec3 m2 = (p2 - p1) + t12 * ((p3 - p2) / t23 - (p3 - p1) / (t12 + t23));
    // Coefficients of the cubic that has value p1 and slope m1 at t = 0, and value p2 and slope m2
    // at t = 1.
    Segment s{2.0f * (p1 - p2) + m1 + m2, -3.0f * (p1 - p2) - m1 - m1 - m2, m1, p1};
    _segments.push_back(s);
    Vec3 prev = p1;
    for (int k = 1; k <= kSamples; ++k) {
      const Vec3 q = Evaluate(s.a, s.b, s.c, s.d, static_cast<float>(k) / kSamples);
      _length += glm::length(q - prev);
      _table.push_back(_length);
      prev = q;
    }
  }
}

bool SplinePath::Locate(float distance, const Segment*& segment, float& t) const {
  Refresh();
  if (_segments.empty()) return false;
  if (_length <= 0.0f) {
    segment = &_segments.front();
    t = 0.0f;
    return true;
  }
  // Wraps onto the loop: for a length of 100, 250 becomes 50 and -30 becomes 70. A non-finite
  // distance counts as 0.
  double w = std::isfinite(distance) ? std::fmod(static_cast<double>(distance), _length) : 0.0;
  if (w < 0.0) w += _length;
  // Adding the length to a tiny negative remainder can round to the full length, which is the
  // start again.
  const float d = w >= _length ? 0.0f : static_cast<float>(w);
  // The last table entry not beyond d.
  const auto it = std::upper_bound(_table.begin(), _table.end(), d);
  size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(it - _table.begin() - 1, 0));
  // The cast to float can land d on the last entry; this keeps i + 1 inside the table.
  i = std::min(i, _table.size() - 2);
  const float span = _table[i + 1] - _table[i];
  const float f = span > 0.0f ? Clamped((d - _table[i]) / span) : 0.0f;
  segment = &_segments[i / kSamples];
  // With i = 70 and f = 0.5, this is segment 2 at t = 6.5 / 32.
  t = (static_cast<float>(i % kSamples) + f) / kSamples;
  return true;
}

float SplinePath::Length() const {
  Refresh();
  return _length;
}

Vec3 SplinePath::PositionAtDistance(float distance) const {
  const Segment* s;
  float t;
  if (!Locate(distance, s, t)) return transform()->Position();
  return Evaluate(s->a, s->b, s->c, s->d, t);
}

Vec3 SplinePath::DirectionAtDistance(float distance) const {
  const Segment* s;
  float t;
  if (!Locate(distance, s, t)) return transform()->Forward();
  // Derivative of the cubic; it vanishes for a single point, where the transform's forward is used
  // instead.
  const Vec3 tangent = (3.0f * s->a * t + 2.0f * s->b) * t + s->c;
  const float len = glm::length(tangent);
  return len > 1e-8f ? tangent / len : transform()->Forward();
}

Quat SplinePath::RotationAtDistance(float distance) const {
  if (_points.empty()) return transform()->Rotation();
  return LookRotation(DirectionAtDistance(distance), Vec3(0, 1, 0));
}

void SplinePath::Describe(TypeInfo<SplinePath>& t) {
  t.Field("_points", &SplinePath::_points, FieldRange::Between(2, 1e6));
}

// Instantiated here, where SplinePath is a complete type.
template struct RegisteredType<SplinePath>;
