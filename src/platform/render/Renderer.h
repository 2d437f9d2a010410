#pragma once
// Draws a frame: camera passes of flat-shaded meshes with one directional light, fog,
// a sky gradient and alpha particles, then the interface batch on top. It knows
// nothing of scene objects: callers hand it matrices, meshes and colours.
// Needs a current GL 3.3 context (see Window).
#include "platform/math/Math.h"
#include "platform/render/CameraPass.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Texture.h"
#include "platform/render/UiBatch.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

class Shader;

enum class ParticleShape { Square, Disc, SoftDisc };

/// One camera-facing particle quad.
struct ParticleQuad {
  Vec3 position{0.0f};
  float size = 1.0f;      ///< units, edge length
  float rotation = 0.0f;  ///< radians about the view axis
  Color colour;           ///< alpha blends it over what is behind
  ParticleShape shape = ParticleShape::SoftDisc;
};

/// Counters of the last frame.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int culled = 0;  ///< meshes skipped as out of view
  std::size_t triangles = 0;
  std::size_t particles = 0;
  std::size_t uiVertices = 0;
};

/// The frame renderer: BeginFrame, camera passes with draws, Ui(), EndFrame.
class Renderer {
 public:
  /// Ready to draw; each built-in shader compiles when first drawn with (or ahead, by
  /// CompileNext), raising ContentError with the log if it fails.
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Starts a frame of width x height pixels and empties the interface batch.
  void BeginFrame(int width, int height);
  /// Starts a camera: sets its viewport, clears per its mode, draws the sky if asked.
  void BeginCamera(const CameraPass& camera);
  /// Draws a mesh with the current camera; `tint` multiplies the vertex colours.
  /// Meshes whose bounds lie wholly outside the view are skipped.
  void Draw(const GpuMesh& mesh, const Mat4& model, Color tint = {});
  /// Draws particles with the current camera, sorted far to near, after its meshes.
  void DrawParticles(std::span<const ParticleQuad> particles);
  /// The interface drawn over everything at EndFrame.
  UiBatch& Ui() { return _ui; }
  /// Draws the interface and finishes the frame (read it back or present it next).
  void EndFrame();

  /// A sprite loaded once per path and kept; ContentError naming a missing or bad file.
  const Texture& Sprite(const std::string& path);
  /// Compiles one built-in shader not compiled yet, so a loading screen can spread them
  /// over its frames; true once all are.
  bool CompileNext();
  const RenderStats& Stats() const { return _stats; }
  int FrameWidth() const { return _width; }
  int FrameHeight() const { return _height; }

  /// How the 3D view is drawn from the next frame on: at `scale` of the frame's size
  /// per axis (0.5 to 1) and with `samples` per pixel (0 for none), then stretched onto
  /// the frame; the interface is always drawn at the frame's full size. 1 and 0 draw
  /// straight into the frame.
  void SetSceneTarget(float scale, int samples);
  float SceneScale() const { return _sceneScale; }
  int SceneSamples() const { return _sceneSamples; }

 private:
  void DrawSky(const CameraPass& camera);
  void DrawUi();
  void BindSceneTarget();
  void ResolveSceneTarget();
  void FreeSceneTarget();
  const Texture& FontTexture(const Font& font, int atlas);

  enum class Programs { Mesh, Sky, Particle, Interface, Stretch, Count };
  const Shader& Program(Programs which);

  std::array<std::unique_ptr<Shader>, static_cast<std::size_t>(Programs::Count)> _programs;
  unsigned _emptyVao = 0;
  unsigned _particleVao = 0, _particleVbo = 0;
  unsigned _uiVao = 0, _uiVbo = 0;
  std::unique_ptr<Texture> _white;
  std::map<std::string, Texture> _sprites;
  std::map<std::pair<std::uint64_t, int>, Texture> _fontTextures;
  UiBatch _ui;
  CameraPass _camera;
  RenderStats _stats;
  int _width = 0;
  int _height = 0;
  // The 3D view's own target when it is scaled or multisampled.
  float _sceneScale = 1.0f;
  int _sceneSamples = 0;
  int _viewWidth = 0;   // pixels the cameras draw into this frame
  int _viewHeight = 0;  // pixels
  struct SceneTarget {
    int width = 0, height = 0, samples = 0;
    unsigned framebuffer = 0, colour = 0, depth = 0;  // colour: multisampled targets only
    unsigned resolveFramebuffer = 0;                  // multisampled targets only
    unsigned texture = 0;                             // the view's pixels, to stretch
  } _target;
  bool _drawingToTarget = false;
};
