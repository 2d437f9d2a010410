#include "platform/physics/RayGrid.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr long kMaxFiledCells = 16;   // larger boxes go to every query
constexpr long kMaxQueryCells = 256;  // longer segments test every box

// The cells from lo to hi along one axis; false when too far out to count in cells.
bool CellSpan(float lo, float hi, float inverseCell, long& first, long& last) {
  constexpr float kFar = 1e9f;
  const float a = lo * inverseCell, b = hi * inverseCell;
  if (!(a >= -kFar && b <= kFar && a <= b)) return false;
  first = static_cast<long>(std::floor(a));
  last = static_cast<long>(std::floor(b));
  return true;
}
}  // namespace

uint32_t RayGrid::Bucket(long x, long z) const {
  const auto h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                 static_cast<uint64_t>(z) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<uint32_t>(h >> 32) & _bucketMask;
}

void RayGrid::File(const std::vector<Box>& boxes) {
  const auto n = static_cast<uint32_t>(boxes.size());
  if (_cell == 0.0f) {
    float span = 0.0f;
    uint32_t measured = 0;
    for (const Box& b : boxes) {
      if (!b.present) continue;
      const Vec3 e = (b.hi - b.lo) * 0.5f;
      const float s = 2.0f * std::max(e.x, e.z);
      if (std::isfinite(s)) span += s, ++measured;
    }
    _cell = std::clamp(measured ? 2.0f * span / static_cast<float>(measured) : 1.0f, 0.5f, 1e4f);
    uint32_t buckets = 16;
    while (buckets < 4 * n) buckets *= 2;
    _bucketMask = buckets - 1;
  }
  const float inverse = 1.0f / _cell;
  const uint32_t buckets = _bucketMask + 1;
  // Each box's cells, then a count per bucket, then the entries bucket by bucket.
  _spans.resize(n);
  _start.assign(buckets + 1, 0);
  _everywhere.clear();
  for (uint32_t i = 0; i < n; ++i) {
    Span& sp = _spans[i];
    sp = {1, 0, 1, 0};
    if (!boxes[i].present) continue;
    const Vec3 lo = boxes[i].lo, hi = boxes[i].hi;
    if (!CellSpan(lo.x, hi.x, inverse, sp.x0, sp.x1) ||
        !CellSpan(lo.z, hi.z, inverse, sp.z0, sp.z1) || sp.x1 - sp.x0 >= kMaxFiledCells ||
        sp.z1 - sp.z0 >= kMaxFiledCells) {
      sp = {1, 0, 1, 0};
      _everywhere.push_back(i);
      continue;
    }
    for (long x = sp.x0; x <= sp.x1; ++x)
      for (long z = sp.z0; z <= sp.z1; ++z) ++_start[Bucket(x, z) + 1];
  }
  for (uint32_t b = 0; b < buckets; ++b) _start[b + 1] += _start[b];
  _entries.resize(_start[buckets]);
  std::vector<uint32_t>& fill = _seen;  // the next free entry of each bucket
  fill.assign(_start.begin(), _start.end() - 1);
  for (uint32_t i = 0; i < n; ++i) {
    const Span& sp = _spans[i];
    for (long x = sp.x0; x <= sp.x1; ++x)
      for (long z = sp.z0; z <= sp.z1; ++z) _entries[fill[Bucket(x, z)]++] = i;
  }
  _seen.assign(n, 0);
  _query = 0;
}

bool RayGrid::Near(Vec3 from, Vec3 to, std::vector<uint32_t>& out) {
  out.clear();
  if (_cell == 0.0f) return false;
  const float inverse = 1.0f / _cell;
  long cx0 = 0, cx1 = 0, cz0 = 0, cz1 = 0;
  if (!CellSpan(std::min(from.x, to.x), std::max(from.x, to.x), inverse, cx0, cx1) ||
      !CellSpan(std::min(from.z, to.z), std::max(from.z, to.z), inverse, cz0, cz1) ||
      (cx1 - cx0 + 1) * (cz1 - cz0 + 1) > kMaxQueryCells)
    return false;
  if (cx0 == cx1 && cz0 == cz1 && _everywhere.empty()) {
    // One cell: a bucket is filled box by box, so it lists them in ascending order, a box
    // twice in a row when two of its cells share the bucket.
    const uint32_t b = Bucket(cx0, cz0);
    for (uint32_t e = _start[b]; e < _start[b + 1]; ++e)
      if (out.empty() || out.back() != _entries[e]) out.push_back(_entries[e]);
    return true;
  }
  if (++_query == 0) {  // wrapped: forget every mark
    std::fill(_seen.begin(), _seen.end(), 0);
    _query = 1;
  }
  const auto take = [&](uint32_t i) {
    if (_seen[i] == _query) return;
    _seen[i] = _query;
    out.push_back(i);
  };
  for (uint32_t i : _everywhere) take(i);
  for (long x = cx0; x <= cx1; ++x)
    for (long z = cz0; z <= cz1; ++z) {
      const uint32_t b = Bucket(x, z);
      for (uint32_t e = _start[b]; e < _start[b + 1]; ++e) take(_entries[e]);
    }
  if (out.size() > 16 && out.size() * 8 > _seen.size()) {
    // A crowd (cars queued on top of each other): reading the marks in order beats sorting.
    out.clear();
    for (uint32_t i = 0; i < static_cast<uint32_t>(_seen.size()); ++i)
      if (_seen[i] == _query) out.push_back(i);
  } else {
    std::sort(out.begin(), out.end());
  }
  return true;
}
