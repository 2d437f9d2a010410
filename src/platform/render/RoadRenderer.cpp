/*
 * Turns a spline path and a set of scene fields into world-space meshes of asphalt, kerbs and pit
 * lane, cut into chunks along the path. BuildChunks cleans the fields through Style, samples the
 * path at even distances into frames, and hands those to the RoadMesh builders, adding lane pieces
 * wherever the lane's interval overlaps a chunk. GeometryKey hashes the inputs of that build, so a
 * caller can compare keys instead of meshing again. Enabled instances are kept in a shared list
 * that OnEnable and OnDisable maintain.
 */
#include "platform/render/RoadRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/spline/SplinePath.h"

namespace {
// Non-owning pointers; an entry stays valid only because OnDisable takes it out.
std::vector<RoadRenderer*> s_all;

// Without the drop, the tapered ends would share a plane with the asphalt and flicker against it.
constexpr float kLaneDrop = 0.02f;  // units: the lane lies under the road where they overlap

float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

// fmod keeps the sign of its first argument, so a negative distance needs one length added: -50 on
// a path of 1000 becomes 950. The negated test also turns away a NaN length.
float Wrap(float d, float length) {
  if (!(length > 0.0f) || !std::isfinite(d)) return 0.0f;
  const float w = std::fmod(d, length);
  return w < 0.0f ? w + length : w;
}

void Mix(std::uint64_t& h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
// Hashes the bit pattern, so even the smallest change of value counts; 0.0 and -0.0 differ too.
void Mix(std::uint64_t& h, float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  Mix(h, static_cast<std::uint64_t>(bits));
}
void Mix(std::uint64_t& h, const ::Color& c) {
  for (const float v : {c.r, c.g, c.b, c.a}) Mix(h, v);
}

RoadFrame FrameAt(const SplinePath& path, float distance) {
  const Quat rot = path.RotationAtDistance(distance);
  return {path.PositionAtDistance(distance), rot * Vec3(1, 0, 0), rot * Vec3(0, 1, 0)};
}

// Rows from d0 to d1 inclusive, about `spacing` apart.
std::vector<float> Rows(float d0, float d1, float spacing) {
  // Rounding up keeps rows no further apart than the spacing: 58.8 units at 2 give 30 steps of
  // 1.96. The small subtraction stops float error in an exact multiple from adding a step.
  const int n = std::max(1, static_cast<int>(std::ceil((d1 - d0) / spacing - 1e-4f)));
  std::vector<float> rows;
  rows.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) rows.push_back(d0 + (d1 - d0) * static_cast<float>(i) / n);
  return rows;
}
}  // namespace

// The strings are the field names scenes use, so renaming a member must leave its string alone.
void RoadRenderer::Describe(TypeInfo<RoadRenderer>& t) {
  t.Field("_path", &RoadRenderer::_path);
  t.Field("_width", &RoadRenderer::_width);
  t.Field("_kerbWidth", &RoadRenderer::_kerbWidth);
  t.Field("_kerbHeight", &RoadRenderer::_kerbHeight);
  t.Field("_kerbLength", &RoadRenderer::_kerbLength);
  t.Field("_dashLength", &RoadRenderer::_dashLength);
  t.Field("_dashGap", &RoadRenderer::_dashGap);
  t.Field("_dashWidth", &RoadRenderer::_dashWidth);
  t.Field("_laneOffset", &RoadRenderer::_laneOffset);
  t.Field("_laneWidth", &RoadRenderer::_laneWidth);
  t.Field("_laneStart", &RoadRenderer::_laneStart);
  t.Field("_laneEnd", &RoadRenderer::_laneEnd);
  t.Field("_laneTaper", &RoadRenderer::_laneTaper);
  t.Field("_sampleSpacing", &RoadRenderer::_sampleSpacing);
  t.Field("_chunkLength", &RoadRenderer::_chunkLength);
  t.Field("_asphaltColor", &RoadRenderer::_asphaltColor);
  t.Field("_dashColor", &RoadRenderer::_dashColor);
  t.Field("_kerbColorA", &RoadRenderer::_kerbColorA);
  t.Field("_kerbColorB", &RoadRenderer::_kerbColorB);
  t.Field("_laneColor", &RoadRenderer::_laneColor);
}

template struct RegisteredType<RoadRenderer>;

const std::vector<RoadRenderer*>& RoadRenderer::All() { return s_all; }

SplinePath* RoadRenderer::Path() const {
  if (SplinePath* p = _path.Get()) return p;
  return GetComponent<SplinePath>();
}

RoadStyle RoadRenderer::Style() const {
  RoadStyle s;
  s.width = NonNegative(_width);
  s.kerbWidth = NonNegative(_kerbWidth);
  s.kerbHeight = NonNegative(_kerbHeight);
  s.kerbLength = NonNegative(_kerbLength);
  s.dashLength = NonNegative(_dashLength);
  s.dashGap = NonNegative(_dashGap);
  s.dashWidth = NonNegative(_dashWidth);
  // The sign is dropped rather than clamped: -17 and 17 both put the lane 17 units toward -right.
  s.laneOffset = std::isfinite(_laneOffset) ? std::abs(_laneOffset) : 0.0f;
  s.laneWidth = NonNegative(_laneWidth);
  s.asphalt = _asphaltColor;
  s.dash = _dashColor;
  s.kerbA = _kerbColorA;
  s.kerbB = _kerbColorB;
  s.lane = _laneColor;
  return s;
}

// On a path of 1000, start 900 and end 100 give -800, which wraps to 200. Equal ends give 0, which
// is read as the whole lap.
float RoadRenderer::LaneLength(float pathLength) const {
  if (!(NonNegative(_laneWidth) > 0.0f) || !(pathLength > 0.0f)) return 0.0f;
  float len = Wrap(_laneEnd, pathLength) - Wrap(_laneStart, pathLength);
  if (len < 0.0f) len += pathLength;
  return len < 1e-3f ? pathLength : len;
}

std::vector<Mesh> RoadRenderer::BuildChunks() const {
  std::vector<Mesh> chunks;
  const SplinePath* path = Path();
  if (!path) return chunks;
  const float length = path->Length();
  if (!(length > 0.0f) || !std::isfinite(length)) return chunks;

  const RoadStyle style = Style();
  const float spacing = std::max(NonNegative(_sampleSpacing), 0.25f);
  const float chunkLength = std::max(NonNegative(_chunkLength), spacing);
  // Rounds to a whole number of equal chunks, so no short remainder is left: 1000 units at 60 give
  // 17 chunks of about 58.8.
  const int count = std::max(1, static_cast<int>(std::lround(length / chunkLength)));
  const float step = length / static_cast<float>(count);

  // The lane as an interval [laneFrom, laneFrom + laneLength] that may pass the finish.
  const float laneLength = LaneLength(length);
  const float laneFrom = Wrap(_laneStart, length);
  const bool wholeLap = laneLength >= length;
  // Capped at half the lane so the two ends meet at most in the middle: a 30-unit lane with a
  // taper of 20 uses 15.
  const float taper = std::min(NonNegative(_laneTaper), laneLength * 0.5f);
  // At this offset the lane's outer edge lines up with the road's edge, hiding it under the
  // asphalt: 10.5 - 5 = 5.5 with the default widths.
  const float inner = std::max(0.0f, style.width * 0.5f - style.laneWidth * 0.5f);

  for (int k = 0; k < count; ++k) {
    const float d0 = step * static_cast<float>(k);
    // The last chunk ends at the exact length, free of the rounding in step * count.
    const float d1 = k + 1 == count ? length : step * static_cast<float>(k + 1);
    std::vector<RoadFrame> frames;
    for (const float d : Rows(d0, d1, spacing)) frames.push_back(FrameAt(*path, d));
    Mesh chunk = RoadMesh::Road(frames, style, false, d0);
    chunk.Append(RoadMesh::Kerbs(frames, style, false, d0), Mat4(1.0f));

    // A lane from 900 to 1100 on a path of 1000 reaches the first chunk through the -length shift,
    // as -100 to 100. One chunk can receive two pieces when the lane both ends and starts within
    // it.
    if (laneLength > 0.0f) {
      // The lane's interval seen from this chunk, one lap either side.
      for (const float shift : {-length, 0.0f, length}) {
        const float a = std::max(d0, laneFrom + shift);
        const float b = std::min(d1, laneFrom + shift + laneLength);
        // Negative means no overlap; slivers are dropped as well.
        if (b - a < 1e-3f) continue;
        std::vector<RoadFrame> laneFrames;
        for (const float d : Rows(a, b, spacing)) {
          RoadFrame f = FrameAt(*path, d);
          float offset = style.laneOffset;
          if (!wholeLap && taper > 0.0f) {
            const float along = d - (laneFrom + shift);
            // Distance to the nearer lane end, as a share of the taper. Halfway, t and eased are
            // both 0.5, so the default offset is 5.5 + 11.5 * 0.5 = 11.25.
            const float t = Clamped(std::min(along, laneLength - along) / taper);
            const float eased = t * t * (3.0f - 2.0f * t);
            offset = inner + (style.laneOffset - inner) * eased;
          }
          // The builder puts the lane's centre laneOffset toward -right: move the row
          // so that it lands `offset` from the centre line instead.
          f.position += f.right * (style.laneOffset - offset) - f.up * kLaneDrop;
          laneFrames.push_back(f);
        }
        chunk.Append(RoadMesh::Lane(laneFrames, style), Mat4(1.0f));
      }
    }
    chunks.push_back(std::move(chunk));
  }
  return chunks;
}

std::uint64_t RoadRenderer::GeometryKey() const {
  std::uint64_t h = 1469598103934665603ull;
  // Lets MarkChanged alter the key even when no hashed value differs.
  Mix(h, _revision);
  const SplinePath* path = Path();
  Mix(h, static_cast<std::uint64_t>(path ? path->InstanceId() : 0));
  if (path) {
    for (const Vec3& p : path->Points())
      for (int i = 0; i < 3; ++i) Mix(h, p[i]);
    // The meshes are in world space, so moving the path's object must change the key too.
    const Mat4 m = path->transform()->LocalToWorld();
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) Mix(h, m[c][r]);
  }
  for (const float v :
       {_width, _kerbWidth, _kerbHeight, _kerbLength, _dashLength, _dashGap, _dashWidth,
        _laneOffset, _laneWidth, _laneStart, _laneEnd, _laneTaper, _sampleSpacing, _chunkLength})
    Mix(h, v);
  for (const ::Color& c : {_asphaltColor, _dashColor, _kerbColorA, _kerbColorB, _laneColor})
    Mix(h, c);
  return h;
}

void RoadRenderer::OnEnable() {
  // The search keeps a repeated enable from listing the renderer twice.
  if (std::find(s_all.begin(), s_all.end(), this) == s_all.end()) s_all.push_back(this);
}

void RoadRenderer::OnDisable() { std::erase(s_all, this); }
