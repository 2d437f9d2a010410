#pragma once
// A closed curve through authored control points (local to its object), a centripetal
// Catmull-Rom spline looked up by distance along it in world units. Distances past the
// end, or below zero, wrap around. Look-ups use a precomputed arc-length table.
#include <vector>

#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

class SplinePath : public Behaviour {
 public:
  /// Length of the closed curve in world units.
  float Length() const;
  /// World position at `distance` along the curve, wrapped into [0, Length()).
  Vec3 PositionAtDistance(float distance) const;
  /// World rotation facing along the curve at `distance`, up leaning to world Y.
  Quat RotationAtDistance(float distance) const;
  /// Unit world direction along the curve at `distance`.
  Vec3 DirectionAtDistance(float distance) const;

  /// Replaces the control points (local space) from code.
  void SetPoints(std::vector<Vec3> localPoints);
  const std::vector<Vec3>& Points() const { return _points; }

  static void Describe(TypeInfo<SplinePath>& t);

 private:
  struct Segment {
    Vec3 a, b, c, d;  // p(t) = ((a t + b) t + c) t + d, t in [0, 1]
  };
  /// Rebuilds the table when the points or the object's world transform changed.
  void Refresh() const;
  void Build(const Mat4& localToWorld) const;
  /// The segment and its parameter at a distance; false for an empty curve.
  bool Locate(float distance, const Segment*& segment, float& t) const;

  std::vector<Vec3> _points;  // control points, local space

  mutable bool _dirty = true;
  mutable Mat4 _builtFor{0.0f};
  mutable std::vector<Segment> _segments;
  mutable std::vector<float> _table;  // distance at each sample, kSamples per segment, +1
  mutable float _length = 0.0f;
};
