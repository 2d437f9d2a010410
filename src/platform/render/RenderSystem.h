#pragma once
// Draws the loaded scenes each frame once a renderer is attached (the program does that
// when it opens a window; headless runs never attach one and draw nothing). A frame:
// every enabled camera in depth order, each with its clear mode, the lit meshes of
// MeshRenderer and RoadRenderer components on the layers it sees and the particles as
// camera-facing quads; then the interface of every canvas in Canvas::DrawOrder().
// Lighting is the first enabled Light of the camera's scene (else of any loaded scene)
// plus the ambient of RenderSettings. GPU copies of meshes are cached here, never in
// the components, so they go with the renderer and not with scene objects.
#include "platform/scene/Runtime.h"

#include <future>
#include <memory>

class Renderer;
class Font;

class RenderSystem : public RuntimeSystem {
 public:
  static RenderSystem& Service();

  /// Starts drawing into `renderer` (not owned) and loads the interface fonts, baking
  /// their atlases beside the main thread where the host has threads; a missing font
  /// file raises ContentError at the first frame that needs the fonts. nullptr detaches
  /// and frees the GPU caches.
  void Attach(Renderer* renderer);
  /// One step of readying the attached renderer behind a loading screen, each well
  /// within a frame: a shader compiled, a first draw of each kind (where a driver
  /// finishes its shaders), the fonts' atlases baked; `scaledView` also readies the
  /// 3D view's scaled target. Each step leaves a plain loading frame to show. True once
  /// all are done (and at once without a renderer).
  bool Prepare(int width, int height, bool scaledView);
  bool Attached() const { return _renderer != nullptr; }
  /// Whether the last Render() produced a frame (to read back or present).
  bool FrameDrawn() const { return _drawn; }

  void BeginFrame() override;
  void Render() override;

  RenderSystem();
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

 private:
  struct Caches;
  void DrawCameras();
  void DrawInterface();

  Renderer* _renderer = nullptr;
  struct Fonts;
  const Fonts& InterfaceFonts();
  void PrepareView(int width, int height, int kind);

  std::shared_future<std::shared_ptr<Fonts>> _fonts;
  int _prepareStep = 0;
  int _atlasesBaked = 0;    // by the loading frames, where there is no loading thread
  float _viewScale = 1.0f;  // the renderer's own while the scaled view is readied
  int _viewSamples = 0;
  std::unique_ptr<Caches> _caches;
  bool _drawn = false;
};
