// The floor under the game's windowed figures: the same SDL window and GL context the game
// opens, presenting cleared frames at the game's 60 Hz cap and nothing else. The benchmark
// runs it beside the game and reports the game's first frame and memory above it.
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/host/Window.h"
#include "platform/host/desktop/FrameLimiter.h"

int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  const long frames = argc > 1 ? std::atol(argv[1]) : 60;
  try {
    Window window;  // the game's defaults: 540x960, GL 3.3 core, MSAA when offered
    FrameLimiter limiter(60.0);
    for (long frame = 0; frame < frames; ++frame) {
      window.PumpEvents();
      glViewport(0, 0, window.Width(), window.Height());
      glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      window.Present();
      if (frame == 0) {
        const auto shown = Clock::now();
        std::printf("floor: %s driver, %d MSAA samples\n", window.VideoDriver().c_str(),
                    window.MsaaSamples());
        std::printf("floor: first frame %.1f ms after start (steady clock %.6f s)\n",
                    std::chrono::duration<double, std::milli>(shown - started).count(),
                    std::chrono::duration<double>(shown.time_since_epoch()).count());
      }
      limiter.Wait();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "window_floor: %s\n", e.what());
    return 1;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("floor: peak memory %.1f MB resident\n",
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
