#pragma once
// The SDL2 window with its GL 3.3 core context, and the event pump that turns SDL's
// events into WindowEvent records. Never created with --headless.
#include "platform/render/WindowEvent.h"

#include <string>
#include <vector>

struct SDL_Window;

/// How the window is opened.
struct WindowOptions {
  int width = 540;   ///< pixels (portrait phone by default)
  int height = 960;  ///< pixels
  std::string title = "pitlane";
  bool resizable = true;
  bool vsync = true;    ///< asked for; Xvfb ignores it, so callers still cap the frame rate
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
  /// Opens the window; std::runtime_error saying why when SDL or GL cannot.
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Everything that happened since the last pump. A mouse action arrives as mouse
  /// events only and a touch as finger events only: SDL's synthetic copies are dropped.
  std::vector<WindowEvent> PumpEvents();
  /// Shows the frame just drawn.
  void Present();
  /// Waits until the GL has drawn everything asked of it, so that a swap after it costs
  /// little and comes when it is due.
  void Finish();
  /// Size of the drawable in pixels (what Renderer::BeginFrame wants).
  int Width() const;
  int Height() const;
  /// The SDL video driver in use ("x11", "wayland", "offscreen", ...).
  std::string VideoDriver() const;
  int MsaaSamples() const { return _msaa; }
  SDL_Window* Handle() const { return _window; }

 private:
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  int _msaa = 0;
};
