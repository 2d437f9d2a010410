#pragma once
// The one window and renderer the GL tests share, opened only when PITLANE_WINDOW_TESTS
// is set (scripts/test runs this program under xvfb-run with it).
#include "platform/host/Window.h"
#include "platform/render/Renderer.h"

#include <memory>

class WindowTestEnvironment {
 public:
  static bool Enabled();
  /// Opens them on first use; later calls return the same ones.
  static Window& SharedWindow();
  static Renderer& SharedRenderer();

 private:
  static std::unique_ptr<Window> _window;
  static std::unique_ptr<Renderer> _renderer;
};

/// Skips the current test unless window tests are enabled.
#define PITLANE_REQUIRE_WINDOW()                                           \
  do {                                                                     \
    if (!WindowTestEnvironment::Enabled()) {                               \
      GTEST_SKIP() << "set PITLANE_WINDOW_TESTS=1 (and a display) to run"; \
    }                                                                      \
  } while (0)
