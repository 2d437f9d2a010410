#include "WindowTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/host/Host.h"

std::unique_ptr<Window> WindowTestEnvironment::_window;
std::unique_ptr<Renderer> WindowTestEnvironment::_renderer;

bool WindowTestEnvironment::Enabled() {
  const char* v = std::getenv("PITLANE_WINDOW_TESTS");
  return v && *v && std::string(v) != "0";
}

Window& WindowTestEnvironment::SharedWindow() {
  if (!_window) {
    WindowOptions options;
    options.width = 270;
    options.height = 480;
    options.title = "pitlane window tests";
    _window = std::make_unique<Window>(options);
    // As the game does: the libraries SDL and Mesa loaded stay for the process's life, so
    // the leak checker's exit scan meets no unloaded library's thread storage and can name
    // their lifetime allocations; once more at exit, for those loaded since.
    Host::KeepLoadedLibraries();
    std::atexit([] { Host::KeepLoadedLibraries(); });
  }
  return *_window;
}

Renderer& WindowTestEnvironment::SharedRenderer() {
  SharedWindow();
  if (!_renderer) _renderer = std::make_unique<Renderer>();
  return *_renderer;
}

// The window stays open until the process ends: SDL and Mesa keep a few allocations
// for the life of the process (D-Bus, X11, the GL driver), and with the libraries still
// loaded the leak checker can name them and be told they are not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libX11.so\n"
         "leak:libX11-xcb.so\n"
         "leak:libxcb\n"
         "leak:libGLX_mesa.so\n"
         "leak:libGLX.so\n"
         "leak:libGL.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libSDL2\n";
}
