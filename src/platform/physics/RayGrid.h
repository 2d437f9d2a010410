#pragma once
// Boxes filed in a grid of square cells over the ground plane (x and z), so that a short
// ray lists only the boxes near it: sixty cars probing each other cost as many tests as
// the cars near each, not all. Cells are hashed into a power-of-two number of buckets;
// a box too large to file (or too far out to count in cells) goes to every query.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

class RayGrid {
 public:
  /// One object's bounds; an object that has none (out of the world) is in no cell.
  struct Box {
    Vec3 lo{0.0f}, hi{0.0f};
    bool present = false;
  };

  /// Files every box, index i standing for object i. The first filing sizes the cells
  /// (twice a box's usual extent, so most fill one to four) and the buckets for them.
  void File(const std::vector<Box>& boxes);
  /// The boxes whose cells the segment's own cells meet, and every unfiled one, into
  /// `out`: ascending, each once. False when the segment crosses too many cells (or lies
  /// too far out) to look up, and every box is a candidate.
  bool Near(Vec3 from, Vec3 to, std::vector<uint32_t>& out);

  /// The side of a cell; 0 before the first filing.
  float Cell() const { return _cell; }

 private:
  struct Span {
    long x0, x1, z0, z1;  // cells a box fills; x0 > x1 when it fills none
  };
  uint32_t Bucket(long x, long z) const;

  float _cell = 0.0f;
  uint32_t _bucketMask = 0;
  std::vector<uint32_t> _start;       // per bucket, its first entry; one more at the end
  std::vector<uint32_t> _entries;     // box indexes, bucket by bucket
  std::vector<uint32_t> _everywhere;  // too large to file: in every query
  std::vector<uint32_t> _seen;        // per box, the query that last gathered it
  uint32_t _query = 0;
  std::vector<Span> _spans;  // per box, while filing
};
