#include "WindowTestEnvironment.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <string>

std::unique_ptr<Window> WindowTestEnvironment::_window;
std::unique_ptr<Renderer> WindowTestEnvironment::_renderer;

bool WindowTestEnvironment::Enabled() {
  const char* v = std::getenv("PITLANE_WINDOW_TESTS");
  return v && *v && std::string(v) != "0";
}

namespace {
// Mesa unloads its GL driver while the process exits, before the leak checker runs; its
// few lifetime allocations would then show as an unknown module. Pinning the driver
// keeps them attributable to it, and so suppressible.
void PinGlDrivers() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name && std::string(info->dlpi_name).find("/dri/") != std::string::npos) {
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}
}  // namespace

Window& WindowTestEnvironment::SharedWindow() {
  if (!_window) {
    WindowOptions options;
    options.width = 270;
    options.height = 480;
    options.title = "pitlane window tests";
    _window = std::make_unique<Window>(options);
    PinGlDrivers();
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
