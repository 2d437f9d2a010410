#pragma once
// The race track's surfaces meshed along a closed SplinePath: the asphalt ribbon with
// centre dashes, red-and-white kerbs on both edges, and a pit lane on the -x side of
// the direction of travel (the left when driving the path forwards). The pit lane can
// run along only part of the lap; its ends slide in under the road edge over
// _laneTaper units, so cars can drive from one onto the other. Meshed in world space
// (the renderer's own transform is not applied) in chunks of about _chunkLength units,
// so the renderer skips the parts out of view.
//
// Scene fields (units are world units; distances are along the path from its start):
//   "_path":        the SplinePath, by object path; empty: the one on this object
//   "_width":       asphalt, edge to edge (default 21)
//   "_kerbWidth":   each kerb, outside the asphalt (default 1.2; 0: no kerbs)
//   "_kerbHeight":  kerbs' outer edge above the asphalt (default 0.08)
//   "_kerbLength":  one red or white kerb block (default 3)
//   "_dashLength":  centre dash (default 4; 0: no centre line)
//   "_dashGap":     between dashes (default 5)
//   "_dashWidth":   (default 0.4)
//   "_laneOffset":  centre line to the pit lane's centre, toward -x (default 17)
//   "_laneWidth":   pit lane width (default 10; 0: no pit lane)
//   "_laneStart":   where the pit lane leaves the road (default 0)
//   "_laneEnd":     where it rejoins; below _laneStart it runs on past the finish line,
//                   equal to _laneStart it runs the whole lap (default 0)
//   "_laneTaper":   length of each end where the lane slides in from the road (default 20)
//   "_sampleSpacing": path distance between mesh rows (default 2; at least 0.25)
//   "_chunkLength": path distance per mesh chunk (default 60; at least _sampleSpacing)
//   "_asphaltColor", "_dashColor", "_kerbColorA", "_kerbColorB", "_laneColor":
//                   [r, g, b, a] 0..1 (defaults: dark grey, off-white, red, white, grey)
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/RoadMesh.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <vector>

class SplinePath;

class RoadRenderer : public Behaviour {
 public:
  static void Describe(TypeInfo<RoadRenderer>& t);
  /// The enabled road renderers of the loaded scenes, in the order they were enabled.
  static const std::vector<RoadRenderer*>& All();

  /// The path meshed: _path, else the SplinePath on this object, else nullptr.
  SplinePath* Path() const;
  /// Dimensions and colours as the mesh builders take them.
  RoadStyle Style() const;
  float LaneStart() const { return _laneStart; }
  float LaneEnd() const { return _laneEnd; }
  /// Length of the pit lane along the path (0 without one), for a path of `pathLength`.
  float LaneLength(float pathLength) const;

  /// World-space meshes of road, kerbs and lane, one per chunk (empty without a path).
  std::vector<Mesh> BuildChunks() const;
  /// Changes whenever the meshes would (the path's shape, a field set from code).
  std::uint64_t GeometryKey() const;
  /// Forces a rebuild on the next frame, after changing fields from code.
  void MarkChanged() { ++_revision; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<SplinePath> _path;
  float _width = 21.0f;         // units
  float _kerbWidth = 1.2f;      // units, each side
  float _kerbHeight = 0.08f;    // units
  float _kerbLength = 3.0f;     // units per block
  float _dashLength = 4.0f;     // units
  float _dashGap = 5.0f;        // units
  float _dashWidth = 0.4f;      // units
  float _laneOffset = 17.0f;    // units toward -x
  float _laneWidth = 10.0f;     // units
  float _laneStart = 0.0f;      // units along the path
  float _laneEnd = 0.0f;        // units along the path
  float _laneTaper = 20.0f;     // units
  float _sampleSpacing = 2.0f;  // units
  float _chunkLength = 60.0f;   // units
  ::Color _asphaltColor{0.27f, 0.28f, 0.31f, 1.0f};
  ::Color _dashColor{0.96f, 0.96f, 0.94f, 1.0f};
  ::Color _kerbColorA{0.88f, 0.16f, 0.14f, 1.0f};
  ::Color _kerbColorB{0.97f, 0.97f, 0.95f, 1.0f};
  ::Color _laneColor{0.36f, 0.37f, 0.41f, 1.0f};
  std::uint64_t _revision = 0;
};
