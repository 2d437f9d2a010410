#pragma once
// A perspective camera on its object's transform, looking along its forward (+z). It
// projects world points onto the interface (markers over the mechanic), and the render
// system draws every enabled camera each frame, lower _depth first, each clearing as
// its _clearFlags say: a camera in a scene loaded on top (the pit stop) with a higher
// depth and "DepthOnly" draws over the scene below.
//
// Scene fields:
//   "_fieldOfView":     degrees, vertical, 1..179 (default 60)
//   "_nearClipPlane":   units, at least 0.001 (default 0.3)
//   "_farClipPlane":    units, beyond the near plane (default 1000)
//   "_depth":           drawing order, higher draws later, over lower (default 0)
//   "_clearFlags":      "Sky" (the scene's sky gradient) | "Colour" (_backgroundColor)
//                       | "DepthOnly" (keeps what lower cameras drew) | "Nothing"
//   "_backgroundColor": [r, g, b, a], for "Colour"
//   "_viewportMin", "_viewportMax": [x, y] fractions of the screen from the bottom-left
//                       (default [0, 0] and [1, 1], the whole screen)
//   "_cullingMask":     bit mask of the object layers it draws (default -1: all)
#include <vector>

#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/render/CameraPass.h"
#include "platform/scene/Behaviour.h"

class Camera : public Behaviour {
 public:
  static void Describe(TypeInfo<Camera>& t);

  /// The first active, enabled camera of the loaded scenes, or nullptr.
  static Camera* Main();
  /// The enabled cameras of the loaded scenes, in the order they were enabled.
  static const std::vector<Camera*>& All();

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

  ClearMode ClearFlags() const { return _clearFlags; }
  void SetClearFlags(ClearMode mode) { _clearFlags = mode; }
  ::Color BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(::Color c) { _backgroundColor = c; }
  /// The viewport as x, y, width, height fractions of the screen from the bottom-left.
  Vec4 Viewport() const;
  /// Corners as fractions of the screen (bottom-left origin), clamped to 0..1.
  void SetViewport(Vec2 min, Vec2 max);
  int CullingMask() const { return _cullingMask; }
  void SetCullingMask(int mask) { _cullingMask = mask; }
  /// Whether objects on `layer` (0..31) are drawn by this camera.
  bool SeesLayer(int layer) const;

  /// World to view space (the transform's inverse, scale ignored).
  Mat4 ViewMatrix() const;
  /// View to clip space for the aspect of the viewport on the current screen.
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }
  /// A world point on screen: pixels from the bottom-left (y up), z the distance ahead.
  Vec3 WorldToScreenPoint(Vec3 world) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _fieldOfView = 60.0f;     // degrees, vertical
  float _nearClipPlane = 0.3f;    // units
  float _farClipPlane = 1000.0f;  // units
  float _depth = 0.0f;
  ClearMode _clearFlags = ClearMode::Sky;
  ::Color _backgroundColor{0.2f, 0.2f, 0.25f, 1.0f};
  Vec2 _viewportMin{0.0f, 0.0f};  // fractions of the screen, bottom-left origin
  Vec2 _viewportMax{1.0f, 1.0f};  // fractions of the screen, bottom-left origin
  int _cullingMask = -1;          // bit per layer
};
