/*
 * Turns rows of track frames into quads for the road, its kerbs and the lane. Each builder first
 * passes its frames through Usable, then walks neighbouring pairs and places corners at offsets
 * along the blended right and up vectors. Road and Kerbs also carry a running distance, which
 * SplitByPeriod cuts at pattern boundaries, so dashes and colour blocks follow distance travelled
 * and not the spacing of the frames. Nothing is kept between calls.
 */
#include "platform/render/RoadMesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {
constexpr float kDashLift = 0.02f;  // units: clear of the asphalt at any depth precision

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(float v) { return std::isfinite(v); }

// Frames cleaned up for meshing: unit right and up, every vector finite.
std::vector<RoadFrame> Usable(std::span<const RoadFrame> frames, bool closed) {
  // A dropped frame leaves no hole: its neighbours become adjacent, and one longer segment spans
  // the gap.
  std::vector<RoadFrame> out;
  out.reserve(frames.size() + 1);
  for (const RoadFrame& f : frames) {
    if (!Finite(f.position) || !Finite(f.right) || !Finite(f.up)) continue;
    const float rl = glm::length(f.right);
    const float ul = glm::length(f.up);
    if (!(rl > 1e-6f) || !(ul > 1e-6f)) continue;
    out.push_back({f.position, f.right / rl, f.up / ul});
  }
  // Two frames stay open even when `closed` is set, since the way back would lie exactly over the
  // way out.
  if (closed && out.size() > 2) out.push_back(out.front());
  return out;
}

// Calls emit(from, to, index) for the pieces of [s0, s1] cut at the boundaries of a
// pattern that repeats every `period`, where index counts periods from the start.
void SplitByPeriod(float s0, float s1, float period,
                   const std::function<void(float, float, long)>& emit) {
  // A pattern with no usable length, such as a kerbLength of 0, becomes one piece with index 0.
  if (!(period > 1e-4f)) {
    emit(s0, s1, 0);
    return;
  }
  float a = s0;
  while (a < s1) {
    // With period 9, the range 7 to 20 yields 7-9 (index 0), 9-18 (1) and 18-20 (2). The small
    // nudge puts a start that rounds just below a boundary into the next period; otherwise its end
    // could equal its start and the rest of the range would be lost.
    const long k = static_cast<long>(std::floor(a / period + 1e-5f));
    const float b = std::min(s1, static_cast<float>(k + 1) * period);
    // Ends the loop when rounding leaves no step forward, as `a` would then never reach s1.
    if (b <= a) break;
    emit(a, b, k);
    a = b;
  }
}

// A flat strip between offsets o0 and o1 along right (o0 < o1), lifted by `lift`
// along up; drawn between fractions t0..t1 of the segment from frame f0 to f1.
struct Strip {
  float o0, o1, lift;
};

// Blended directions are normalised again because a mix of two unit vectors is shorter than one:
// at right angles the midpoint is only about 0.71 long, which would pinch the strip in bends.
Vec3 At(const RoadFrame& f0, const RoadFrame& f1, float t, float offset, float lift) {
  const Vec3 p = glm::mix(f0.position, f1.position, t);
  const Vec3 r = glm::normalize(glm::mix(f0.right, f1.right, t));
  const Vec3 u = glm::normalize(glm::mix(f0.up, f1.up, t));
  return p + r * offset + u * lift;
}

void AddStrip(Mesh& mesh, const RoadFrame& f0, const RoadFrame& f1, float t0, float t1,
              const Strip& s, Color colour) {
  const Vec3 up = glm::normalize(f0.up + f1.up);
  mesh.AddQuad(At(f0, f1, t0, s.o0, s.lift), At(f0, f1, t0, s.o1, s.lift),
               At(f0, f1, t1, s.o1, s.lift), At(f0, f1, t1, s.o0, s.lift), colour, up);
}

// Side wall of a raised strip at `offset`, facing `outward` along right (+1 or -1).
void AddWall(Mesh& mesh, const RoadFrame& f0, const RoadFrame& f1, float t0, float t1, float offset,
             float height, float outward, Color colour) {
  // `outward` flips the averaged right vector, so the wall on the -right side faces away from the
  // road too.
  const Vec3 facing = glm::normalize(f0.right + f1.right) * outward;
  mesh.AddQuad(At(f0, f1, t0, offset, 0.0f), At(f0, f1, t1, offset, 0.0f),
               At(f0, f1, t1, offset, height), At(f0, f1, t0, offset, height), colour, facing);
}

// Turns negative, infinite and NaN sizes into 0, so the builders need to test only for zero.
float Positive(float v) { return Finite(v) ? std::max(v, 0.0f) : 0.0f; }
}  // namespace

Mesh RoadMesh::Road(std::span<const RoadFrame> frames, const RoadStyle& style, bool closed,
                    float startDistance) {
  Mesh mesh;
  const std::vector<RoadFrame> f = Usable(frames, closed);
  const float half = Positive(style.width) * 0.5f;
  if (half <= 0.0f) return mesh;
  const float dashLen = Positive(style.dashLength);
  const float period = dashLen + Positive(style.dashGap);
  // Capped at half the road so that a wide dash can't hang over the asphalt's edge.
  const float dashHalf = std::min(Positive(style.dashWidth) * 0.5f, half);
  float distance = Finite(startDistance) ? startDistance : 0.0f;
  for (std::size_t i = 0; i + 1 < f.size(); ++i) {
    AddStrip(mesh, f[i], f[i + 1], 0.0f, 1.0f, {-half, half, 0.0f}, style.asphalt);
    const float len = glm::length(f[i + 1].position - f[i].position);
    if (len <= 0.0f) continue;
    if (dashLen > 0.0f && dashHalf > 0.0f) {
      SplitByPeriod(distance, distance + len, period, [&](float a, float b, long k) {
        // Inside one period the dash covers its first dashLen units.
        const float start = static_cast<float>(k) * period;
        // With dashes of 4 and gaps of 5, a segment from 7 to 20 draws nothing in 7-9, as that
        // period's dash ended at 4, then a dash from 9 to 13 and another from 18 to 20. The next
        // segment continues the last one up to 22.
        const float da = std::max(a, start);
        const float db = std::min(b, start + dashLen);
        if (db <= da) return;
        AddStrip(mesh, f[i], f[i + 1], (da - distance) / len, (db - distance) / len,
                 {-dashHalf, dashHalf, kDashLift}, style.dash);
      });
    }
    distance += len;
  }
  return mesh;
}

Mesh RoadMesh::Kerbs(std::span<const RoadFrame> frames, const RoadStyle& style, bool closed,
                     float startDistance) {
  Mesh mesh;
  const std::vector<RoadFrame> f = Usable(frames, closed);
  const float half = Positive(style.width) * 0.5f;
  const float kerb = Positive(style.kerbWidth);
  const float height = Positive(style.kerbHeight);
  if (kerb <= 0.0f) return mesh;
  float distance = Finite(startDistance) ? startDistance : 0.0f;
  for (std::size_t i = 0; i + 1 < f.size(); ++i) {
    const float len = glm::length(f[i + 1].position - f[i].position);
    if (len <= 0.0f) continue;
    SplitByPeriod(
        distance, distance + len, Positive(style.kerbLength), [&](float a, float b, long k) {
          // The remainder of a negative odd index is -1, not 1, so testing against 0 keeps the
          // colours alternating even before distance zero.
          const Color colour = (k % 2 == 0) ? style.kerbA : style.kerbB;
          const float t0 = (a - distance) / len;
          const float t1 = (b - distance) / len;
          const Vec3 up = glm::normalize(f[i].up + f[i + 1].up);
          for (const float side : {-1.0f, 1.0f}) {
            // Multiplying by `side` mirrors both edges; the inner one stays at the asphalt's level
            // while the outer one rises to `height`.
            const float inner = side * half;
            const float outer = side * (half + kerb);
            mesh.AddQuad(At(f[i], f[i + 1], t0, inner, 0.0f), At(f[i], f[i + 1], t0, outer, height),
                         At(f[i], f[i + 1], t1, outer, height), At(f[i], f[i + 1], t1, inner, 0.0f),
                         colour, up);
            // The wall closes the open outer side under the raised edge; a flat kerb has no such
            // side.
            if (height > 0.0f) AddWall(mesh, f[i], f[i + 1], t0, t1, outer, height, side, colour);
          }
        });
    distance += len;
  }
  return mesh;
}

Mesh RoadMesh::Lane(std::span<const RoadFrame> frames, const RoadStyle& style) {
  Mesh mesh;
  const std::vector<RoadFrame> f = Usable(frames, false);
  const float halfWidth = Positive(style.laneWidth) * 0.5f;
  if (halfWidth <= 0.0f || !Finite(style.laneOffset)) return mesh;
  // The sign of laneOffset is ignored: 17 and -17 both centre the lane at -17, so a width of 10
  // spans -22 to -12.
  const float centre = -std::abs(style.laneOffset);
  for (std::size_t i = 0; i + 1 < f.size(); ++i) {
    AddStrip(mesh, f[i], f[i + 1], 0.0f, 1.0f, {centre - halfWidth, centre + halfWidth, 0.0f},
             style.lane);
  }
  return mesh;
}
