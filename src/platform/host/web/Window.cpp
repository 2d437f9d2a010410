#include "platform/host/Window.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/host/Gl.h"

// The page's canvas (web/index.html) fills the viewport; its drawing buffer is kept at
// the viewport's size times the device pixel ratio, so the interface is as sharp as the
// screen. Events arrive from the browser between frames and wait in a queue until the
// next pump; the page being hidden is handed on at once, since no frame comes while it is.
namespace {
constexpr const char* kCanvas = "#canvas";
constexpr double kMaxPixelRatio = 2.0;

// A phone turned on its side: the game is laid out for an upright screen, and on a
// phone's short side its interface would be too small to read or touch. The page covers
// it with a "turn your phone" screen by the same media query (web/index.html), and the
// game pauses meanwhile. Tablets and desktop browsers lay the game out as it comes.
EM_JS(int, PageIsSideways, (), {
  return window.matchMedia("(orientation: landscape) and (pointer: coarse) and (max-height: 499px)")
                 .matches
             ? 1
             : 0;
});
}  // namespace

struct Window::State {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  int width = 1;   // drawing buffer, pixels
  int height = 1;  // drawing buffer, pixels
  double cssWidth = 1.0;
  double cssHeight = 1.0;
  double ratio = 1.0;  // drawing-buffer pixels per CSS pixel
  int msaa = 0;
  bool mouseDown = false;
  bool hidden = false;    // the page is not shown
  bool sideways = false;  // a phone held on its side (see PageIsSideways)
  bool paused = false;    // what the game was last told: hidden or sideways
  std::vector<WindowEvent> queue;

  // Tells the game of a change in whether it can be played: pause or go on.
  void PushPaused() {
    const bool now = hidden || sideways;
    if (now == paused) return;
    paused = now;
    Push(now ? WindowEventType::Minimized : WindowEventType::Restored);
  }

  Vec2 ToPixels(double cssX, double cssY) const {
    return Vec2(static_cast<float>(cssX * ratio), static_cast<float>(cssY * ratio));
  }

  // Sizes the drawing buffer to the canvas's size on the page; true when it changed.
  bool Fit() {
    double w = 0.0, h = 0.0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    // Past twice the layout's pixels a phone's screen shows no sharper interface, and
    // every pixel of the page's buffer is shaded and composited each frame.
    const double dpr = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    const int pw = std::max(1, static_cast<int>(std::lround(w * dpr)));
    const int ph = std::max(1, static_cast<int>(std::lround(h * dpr)));
    cssWidth = std::max(w, 1.0);
    cssHeight = std::max(h, 1.0);
    ratio = static_cast<double>(pw) / cssWidth;
    if (pw == width && ph == height) return false;
    sideways = PageIsSideways() != 0;
    PushPaused();
    width = pw;
    height = ph;
    emscripten_set_canvas_element_size(kCanvas, pw, ph);
    return true;
  }

  void Push(WindowEventType type, Vec2 position = Vec2(0.0f), std::int64_t finger = 0) {
    WindowEvent e;
    e.type = type;
    e.position = position;
    e.finger = finger;
    e.button = 1;
    queue.push_back(e);
  }
};

namespace {
std::function<void(const std::vector<WindowEvent>&)> g_immediate;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  auto* s = static_cast<Window::State*>(data);
  const WindowEventType kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WindowEventType::FingerDown
                               : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WindowEventType::FingerMove
                                                                    : WindowEventType::FingerUp;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    s->Push(kind, s->ToPixels(t.targetX, t.targetY), t.identifier);
  }
  return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  auto* s = static_cast<Window::State*>(data);
  const Vec2 p = s->ToPixels(e->targetX, e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    s->Push(WindowEventType::MouseMove, p);
    return EM_FALSE;
  }
  if (e->button != 0) return EM_FALSE;  // the primary button only
  const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  if (!down && !s->mouseDown) return EM_FALSE;
  s->mouseDown = down;
  s->Push(down ? WindowEventType::MouseDown : WindowEventType::MouseUp, p);
  return EM_TRUE;
}

// A release outside the canvas still ends the drag.
EM_BOOL OnWindowMouseUp(int, const EmscriptenMouseEvent* e, void* data) {
  auto* s = static_cast<Window::State*>(data);
  if (!s->mouseDown || e->button != 0) return EM_FALSE;
  s->mouseDown = false;
  s->Push(WindowEventType::MouseUp, s->ToPixels(e->clientX, e->clientY));
  return EM_FALSE;
}

void DeliverNow(Window::State* s) {
  if (!g_immediate) return;
  std::vector<WindowEvent> events;
  events.swap(s->queue);
  g_immediate(events);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
  auto* s = static_cast<Window::State*>(data);
  s->hidden = e->hidden;
  s->PushPaused();
  // Hidden: no frame comes until the page is shown again, so the pause (and the save it
  // makes) cannot wait for one.
  if (e->hidden) DeliverNow(s);
  return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* data) {
  auto* s = static_cast<Window::State*>(data);
  s->Push(type == EMSCRIPTEN_EVENT_BLUR ? WindowEventType::FocusLost
                                        : WindowEventType::FocusGained);
  if (type == EMSCRIPTEN_EVENT_BLUR) DeliverNow(s);
  return EM_FALSE;
}

// A desktop browser's keyboard: Escape and P pause, as on the desktop build.
EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* data) {
  auto* s = static_cast<Window::State*>(data);
  if (e->repeat) return EM_FALSE;
  const std::string key = e->key;
  const Key k = key == "Escape" ? Key::Escape : key == "p" || key == "P" ? Key::P : Key::Other;
  if (k == Key::Other) return EM_FALSE;
  s->Push(WindowEventType::KeyDown);
  s->queue.back().key = k;
  return EM_TRUE;
}

// The tab closing or the page being left: the quit hooks save on the way out.
const char* OnBeforeUnload(int, const void*, void* data) {
  auto* s = static_cast<Window::State*>(data);
  s->Push(WindowEventType::Minimized);
  DeliverNow(s);
  return nullptr;  // no "leave this page?" question
}
}  // namespace

const char* Gl::ShaderPreamble() {
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

Window::Window(const WindowOptions& options) : _state(std::make_unique<State>()) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  // Multisampling is decided by the renderer's own targets; the page's buffer has none.
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  attributes.failIfMajorPerformanceCaveat = EM_FALSE;
  _state->context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (_state->context <= 0)
    throw std::runtime_error("this browser cannot give the game a WebGL 2 context");
  emscripten_webgl_make_context_current(_state->context);
  _state->msaa = 0;
  (void)options;
  _state->sideways = PageIsSideways() != 0;
  _state->Fit();
  _state->PushPaused();

  State* s = _state.get();
  emscripten_set_touchstart_callback(kCanvas, s, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, s, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, s, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, s, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, s, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, s, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(kCanvas, s, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_FALSE, OnWindowMouseUp);
  emscripten_set_visibilitychange_callback(s, EM_FALSE, OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_FALSE, OnFocus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_FALSE, OnFocus);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_FALSE, OnKey);
  emscripten_set_beforeunload_callback(s, OnBeforeUnload);
}

Window::~Window() {
  emscripten_html5_remove_all_event_listeners();
  g_immediate = nullptr;
  if (_state->context > 0) emscripten_webgl_destroy_context(_state->context);
}

std::vector<WindowEvent> Window::PumpEvents() {
  std::vector<WindowEvent> out;
  out.swap(_state->queue);
  if (_state->Fit()) {
    WindowEvent e;
    e.type = WindowEventType::Resized;
    e.width = _state->width;
    e.height = _state->height;
    out.push_back(e);
  }
  return out;
}

void Window::SetImmediateHandler(std::function<void(const std::vector<WindowEvent>&)> handler) {
  g_immediate = std::move(handler);
}

void Window::Finish() {}
void Window::WaitForNextFrame() {}
void Window::Present() {}
int Window::Width() const { return _state->width; }
int Window::Height() const { return _state->height; }
float Window::PixelRatio() const { return static_cast<float>(_state->ratio); }
std::string Window::VideoDriver() const { return "webgl2"; }
int Window::MsaaSamples() const { return _state->msaa; }

// WebGL calls every renderer "WebKit WebGL"; the debug extension tells the real one.
// clang-format off
EM_JS(int, pitlane_software_webgl, (), {
  var info = GLctx && GLctx.getExtension("WEBGL_debug_renderer_info");
  var name = info ? String(GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
  return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
});
// clang-format on

bool Window::SoftwareRenderer() const { return pitlane_software_webgl() != 0; }
