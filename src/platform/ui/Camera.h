#pragma once
// A perspective camera on its object's transform, looking along its forward (+z):
// enough to project world points onto the interface (markers over the mechanic).
#include "platform/content/Registry.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

class Camera : public Behaviour {
 public:
  static void Describe(TypeInfo<Camera>& t);

  /// The first active, enabled camera of the loaded scenes, or nullptr.
  static Camera* Main();

  /// Vertical field of view in degrees, 1..179.
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = Clamp(degrees, 1.0f, 179.0f); }
  float NearClipPlane() const { return _nearClipPlane; }
  /// At least 0.001 units.
  void SetNearClipPlane(float units) { _nearClipPlane = units < 0.001f ? 0.001f : units; }
  float FarClipPlane() const { return _farClipPlane; }
  /// Kept beyond the near plane.
  void SetFarClipPlane(float units) { _farClipPlane = units; }
  /// Drawing order: higher depths draw later, over lower ones.
  float Depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }

  /// World to view space (the transform's inverse, scale ignored).
  Mat4 ViewMatrix() const;
  /// View to clip space for the current screen's aspect.
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }
  /// A world point on screen: pixels from the bottom-left (y up), z the distance ahead.
  Vec3 WorldToScreenPoint(Vec3 world) const;

  void Awake() override;

 private:
  float _fieldOfView = 60.0f;     // degrees, vertical
  float _nearClipPlane = 0.3f;    // units
  float _farClipPlane = 1000.0f;  // units
  float _depth = 0.0f;
};
