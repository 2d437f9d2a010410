/*
 * Opens the desktop window with its OpenGL 3.3 core context through SDL, paces and shows its
 * frames, and translates SDL's queue into WindowEvent records. The constructor tries for
 * multisampling and steps down to a plain window where that is refused or too slow. What it ends
 * up with lives in State, which the other methods read. Sizes and positions leave here in drawable
 * pixels, whatever units SDL reports them in. The video subsystem is started by the constructor
 * and shut down by the destructor, or by the constructor itself when a later step fails.
 */
#include "platform/host/Window.h"

#include "platform/host/desktop/FrameLimiter.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include "platform/host/Gl.h"

// Held behind a pointer so that the shared header needs no SDL types.
struct Window::State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Samples per pixel the context reported, not the number asked for; 0 when drawing without.
  int msaa = 0;
  FrameLimiter limiter{60.0};
};

const char* Gl::ShaderPreamble() { return "#version 330 core\n"; }

namespace {
// SDL reads these when it creates a window and its context, so they must be set before each
// creation; changing them later does not alter an existing window.
void SetContextAttributes(int msaa) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa > 0 ? msaa : 0);
}

// Mesa's CPU rasterizers, as the current context reports itself.
bool SoftwareRenderer() {
  // Needs a current context: the string comes from the driver behind it, and null counts as not
  // software.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!renderer) return false;
  const std::string r = renderer;
  return r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
         r.find("swrast") != std::string::npos;
}

void ShutDownVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // SDL_Quit would also end subsystems started elsewhere, such as the audio device's, so it runs
  // only when none is left.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}
}  // namespace

Window::Window(const WindowOptions& options) : _state(std::make_unique<State>()) {
  SDL_Window*& _window = _state->window;
  SDL_GLContext& _context = _state->context;
  // Every failure below closes what was opened so far and the video, then says why.
  const auto fail = [&](const std::string& what) {
    // The destructor does not run when a constructor throws, so the cleanup has to be done here,
    // context before window. Callers build their message first, so SDL_GetError is read before
    // these calls can change it. As this never returns, the code after a call can rely on what was
    // checked.
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
    ShutDownVideo();
    throw std::runtime_error(what);
  };
  // The game takes touches from fingers and the primary button from the mouse; SDL's
  // copies of one as the other are also filtered in PumpEvents.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("could not start SDL video: ") + SDL_GetError());
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool offscreen = driver && std::string(driver) == "offscreen";
  // Offscreen is accepted when the options allow it or when SDL_VIDEODRIVER names it outright;
  // only SDL's own fallback to it is refused.
  if (offscreen && !options.allowOffscreenDriver && !(asked && std::string(asked) == "offscreen")) {
    fail(
        "no display to open a window on (SDL chose its offscreen driver, which gets no "
        "input); run under xvfb-run or use --headless");
  }

  // High DPI lets the drawable have more pixels than the window has points, which is why sizes and
  // mouse positions are converted below.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  const int w = std::max(options.width, 1);
  const int h = std::max(options.height, 1);
  int msaa = std::max(options.msaaSamples, 0);
  SetContextAttributes(msaa);
  _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w, h, flags);
  // A display without a multisampled format can refuse the window itself, so a second try asks for
  // none before giving up.
  if (!_window && msaa > 0) {
    msaa = 0;
    SetContextAttributes(0);
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, w, h, flags);
  }
  if (!_window) {
    fail("could not open a " + std::to_string(w) + "x" + std::to_string(h) +
         " window: " + SDL_GetError());
  }
  _context = SDL_GL_CreateContext(_window);
  if (!_context)
    fail(std::string("could not create an OpenGL 3.3 core context: ") + SDL_GetError());
  // The version is ten times the major plus the minor: 33 is 3.3, and a driver giving 21 is
  // reported as 2.1. It can be asked only once a context is current.
  if (epoxy_gl_version() < 33) {
    const int version = epoxy_gl_version();
    fail("OpenGL 3.3 is needed, the driver offers " + std::to_string(version / 10) + "." +
         std::to_string(version % 10));
  }
  if (msaa > 0 && !options.msaaOnSoftwareRenderer && SoftwareRenderer()) {
    // A software rasterizer (llvmpipe under Xvfb) shades every sample: four of them cost
    // about as much again as the whole frame. Such a window draws without.
    SDL_GL_DeleteContext(_context);
    // The sample count belongs to the window's pixel format, so the window has to be replaced
    // along with the context.
    SDL_DestroyWindow(_window);
    _context = nullptr;
    msaa = 0;
    SetContextAttributes(0);
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, w, h, flags);
    _context = _window ? SDL_GL_CreateContext(_window) : nullptr;
    if (!_context)
      fail(std::string("could not open a window without multisampling: ") + SDL_GetError());
  }
  // The interval applies to the current context, so it is set after any replacement above.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  int samples = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  _state->msaa = msaa > 0 ? samples : 0;
  // Opening the window took time; the first frame's deadline counts from here.
  _state->limiter.Reset();
}

Window::~Window() {
  if (_state->context) SDL_GL_DeleteContext(_state->context);
  if (_state->window) SDL_DestroyWindow(_state->window);
  ShutDownVideo();
}

int Window::Width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_state->window, &w, &h);
  return w;
}

int Window::Height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_state->window, &w, &h);
  return h;
}

std::string Window::VideoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

void Window::Present() { SDL_GL_SwapWindow(_state->window); }

// Every desktop event reaches the game with the next pump.
void Window::SetImmediateHandler(std::function<void(const std::vector<WindowEvent>&)>) {}

void Window::WaitForNextFrame() { _state->limiter.Wait(); }

int Window::MsaaSamples() const { return _state->msaa; }

// The leading colons pick the free function above; without them this would call itself.
bool Window::SoftwareRenderer() const { return ::SoftwareRenderer(); }

float Window::PixelRatio() const {
  int winW = 1, winH = 1;
  SDL_GetWindowSize(_state->window, &winW, &winH);
  // A 540-point window with a 1080-pixel drawable gives 2. The lower bound of 1 avoids dividing by
  // zero.
  return static_cast<float>(Width()) / static_cast<float>(std::max(winW, 1));
}

void Window::Finish() { glFinish(); }

std::vector<WindowEvent> Window::PumpEvents() {
  std::vector<WindowEvent> out;
  int winW = 1, winH = 1;
  SDL_GetWindowSize(_state->window, &winW, &winH);
  const float drawW = static_cast<float>(Width());
  const float drawH = static_cast<float>(Height());
  // Mouse coordinates are in window points; the renderer works in drawable pixels.
  const Vec2 pointScale(drawW / static_cast<float>(std::max(winW, 1)),
                        drawH / static_cast<float>(std::max(winH, 1)));
  bool quit = false;
  SDL_Event e;
  // Inside the switch, continue drops the event and polls the next one, while break goes on to
  // append the record.
  while (SDL_PollEvent(&e)) {
    WindowEvent ev;
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) continue;
        ev.type =
            e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseDown : WindowEventType::MouseUp;
        ev.button = e.button.button;
        ev.position =
            Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * pointScale;
        break;
      case SDL_MOUSEMOTION:
        // Absolute positions only: the first motion's relative jump is meaningless.
        if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
        ev.type = WindowEventType::MouseMove;
        ev.position =
            Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * pointScale;
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) continue;
        ev.type = e.type == SDL_FINGERDOWN ? WindowEventType::FingerDown
                  : e.type == SDL_FINGERUP ? WindowEventType::FingerUp
                                           : WindowEventType::FingerMove;
        ev.finger = static_cast<std::int64_t>(e.tfinger.fingerId);
        // SDL gives finger positions as fractions of the window, so they scale by the drawable
        // size: 0.5 across 1080 pixels is 540.
        ev.position = Vec2(e.tfinger.x * drawW, e.tfinger.y * drawH);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            ev.type = WindowEventType::FocusGained;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            ev.type = WindowEventType::FocusLost;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            ev.type = WindowEventType::Minimized;
            break;
          case SDL_WINDOWEVENT_RESTORED:
            ev.type = WindowEventType::Restored;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            ev.type = WindowEventType::Resized;
            // Asked from the drawable, since the event's own numbers are in window points.
            ev.width = Width();
            ev.height = Height();
            break;
          default:
            continue;
        }
        break;
      case SDL_APP_DIDENTERBACKGROUND:
        ev.type = WindowEventType::Minimized;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        ev.type = WindowEventType::Restored;
        break;
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        if (quit) continue;  // closing the window and the signal can both arrive
        quit = true;
        ev.type = WindowEventType::Quit;
        break;
      default:
        continue;
    }
    out.push_back(ev);
  }
  return out;
}
