#pragma once
// The low-poly shapes the game's scenery and cars are made of, centred on the origin,
// flat shaded in one colour. Round shapes are built around the Y axis.
#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

/// Builders for the primitive meshes; counts below 3 segments or 2 rings are raised to those.
class Primitives {
 public:
  /// Box with edge lengths `size`.
  static Mesh Box(Vec3 size, Color colour = {});
  /// Cylinder along Y: `height` tall, capped at both ends.
  static Mesh Cylinder(float radius, float height, int segments = 12, Color colour = {});
  /// Sphere of latitude rings by longitude segments.
  static Mesh Sphere(float radius, int segments = 12, int rings = 8, Color colour = {});
  /// Capsule along Y: `height` is the total length, at least twice the radius.
  static Mesh Capsule(float radius, float height, int segments = 12, int rings = 8,
                      Color colour = {});
  /// Flat rectangle in the XZ plane facing +Y: `width` along X, `depth` along Z.
  static Mesh Plane(float width, float depth, Color colour = {});
};
