#pragma once
// The window with its GL context and the event pump that turns the host's events into
// WindowEvent records. Desktop: an SDL2 window with a GL 3.3 core context. Web: the
// page's canvas with a WebGL 2 context, filling the page at the device pixel ratio.
// Never created with --headless.
#include "platform/host/WindowEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// How the window is opened.
struct WindowOptions {
  int width = 540;   ///< pixels (portrait phone by default); the web canvas fills the page
  int height = 960;  ///< pixels
  std::string title = "pitlane";
  bool resizable = true;
  bool vsync = true;    ///< asked for; Xvfb ignores it, so the desktop caps the rate itself
  int msaaSamples = 4;  ///< 0 for none; falls back to none when the display refuses
  /// Multisample on a software rasterizer too (off: such a window draws without).
  bool msaaOnSoftwareRenderer = false;
  bool hidden = false;  ///< for tests that only read pixels back
  /// SDL silently falls back to its offscreen driver without a display, which renders
  /// but never delivers input; refuse that unless asked for.
  bool allowOffscreenDriver = false;
};

/// An open window with a current GL context. One per process.
class Window {
 public:
  /// Opens the window; std::runtime_error saying why when the host cannot.
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Everything that happened since the last pump. A mouse action arrives as mouse
  /// events only and a touch as finger events only: the hosts' synthetic copies are
  /// dropped.
  std::vector<WindowEvent> PumpEvents();
  /// Where events go that cannot wait for the next pump: on the web, the page being
  /// hidden or left (no frame comes until it is shown again). Unset, they wait.
  void SetImmediateHandler(std::function<void(const std::vector<WindowEvent>&)> handler);
  /// Waits until the GL has drawn everything asked of it, so that a swap after it costs
  /// little and comes when it is due (the browser composites on its own: nothing there).
  void Finish();
  /// Waits until the next frame is due at 60 a second (the browser's animation frames
  /// pace the web host: nothing there).
  void WaitForNextFrame();
  /// Shows the frame just drawn (the browser shows it when the frame step returns).
  void Present();
  /// Size of the drawable in pixels (what Renderer::BeginFrame wants).
  int Width() const;
  int Height() const;
  /// Drawable pixels per layout point (the browser's device pixel ratio; 1 or the
  /// display's scale on the desktop).
  float PixelRatio() const;
  /// The video driver in use ("x11", "wayland", "offscreen", "webgl2", ...).
  std::string VideoDriver() const;
  int MsaaSamples() const;
  /// True on a CPU rasterizer (Mesa's llvmpipe, the browser's SwiftShader), where every
  /// multisample is shaded on the CPU.
  bool SoftwareRenderer() const;

  struct State;

 private:
  std::unique_ptr<State> _state;
};
