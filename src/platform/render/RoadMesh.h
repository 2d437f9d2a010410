#pragma once
// Meshes of the race track built along a path: the asphalt ribbon with its centre
// dashes, the red-and-white kerbs on both edges, and the pit lane on the -right side.
#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

#include <span>

/// One sample of the track's path: where it is, and which way is right and up there.
struct RoadFrame {
  Vec3 position{0.0f};
  Vec3 right{1.0f, 0.0f, 0.0f};
  Vec3 up{0.0f, 1.0f, 0.0f};
};

/// Dimensions and colours of the track surfaces.
struct RoadStyle {
  float width = 21.0f;       // units, asphalt edge to edge
  float kerbWidth = 1.2f;    // units, each side, outside the asphalt
  float kerbHeight = 0.08f;  // units above the asphalt
  float kerbLength = 3.0f;   // units per red or white block
  float dashLength = 4.0f;   // units; 0 leaves the centre line out
  float dashGap = 5.0f;      // units between dashes
  float dashWidth = 0.4f;    // units
  float laneOffset = 17.0f;  // units from the centre line to the lane's centre, toward -right
  float laneWidth = 10.0f;   // units; keep the lane clear of the kerbs to avoid overlap
  Color asphalt{0.27f, 0.28f, 0.31f, 1.0f};
  Color dash{0.96f, 0.96f, 0.94f, 1.0f};
  Color kerbA{0.88f, 0.16f, 0.14f, 1.0f};
  Color kerbB{0.97f, 0.97f, 0.95f, 1.0f};
  Color lane{0.33f, 0.34f, 0.38f, 1.0f};
};

/// Builders for the track meshes. Frames with a zero or non-finite vector are skipped;
/// `closed` joins the last frame back to the first. A long track meshed in chunks (so
/// the renderer can skip those out of view) passes each chunk's distance from the start
/// as `startDistance`, which keeps dashes and kerb blocks in step across chunks.
class RoadMesh {
 public:
  /// Asphalt ribbon `width` wide with the centre dashes slightly above it.
  static Mesh Road(std::span<const RoadFrame> frames, const RoadStyle& style, bool closed,
                   float startDistance = 0.0f);
  /// Kerbs just outside both asphalt edges, alternating kerbA/kerbB: ramped from the
  /// asphalt's level up to kerbHeight at their outer edge.
  static Mesh Kerbs(std::span<const RoadFrame> frames, const RoadStyle& style, bool closed,
                    float startDistance = 0.0f);
  /// The lane beside the road on the -right side, along the frames given (an open strip).
  static Mesh Lane(std::span<const RoadFrame> frames, const RoadStyle& style);
};
