#include "game/App.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "game/RaceReport.h"
#include "game/RegisterGameTypes.h"
#include "platform/content/Registry.h"
#include "platform/core/ContentError.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/persist/DataFolder.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/Services.h"

namespace {
std::atomic<bool> g_signalled{false};
void OnSignal(int) { g_signalled = true; }

using Clock = std::chrono::steady_clock;
}  // namespace

int RunGame(const AppOptions& o) {
  LogLevel level;
  if (!Debug::ParseLevel(o.logLevel, level)) {
    std::fprintf(stderr, "pitlane: unknown log level '%s'\n", o.logLevel.c_str());
    return 2;
  }
  Debug::SetLevel(level);
  if (!o.contentDir.empty()) Runtime::SetContentRoot(o.contentDir);
  DataFolder::SetOverride(o.dataDir);
  Random::Seed(o.seed >= 0 ? static_cast<uint32_t>(o.seed)
                           : static_cast<uint32_t>(Clock::now().time_since_epoch().count()));
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  RegisterGameTypes(Registry::Global());
  InstallPlatformServices({o.headless});
  RaceReport report;
  report.Begin();
  long framesRun = 0;
  try {
    if (!o.headless) Debug::LogWarning("no window yet: running without one");
    if (!o.sceneFile.empty()) SceneManager::LoadSceneFile(o.sceneFile);
    else SceneManager::LoadScene(o.scene);

    const auto frameBudget = std::chrono::duration<double>(1.0 / 60.0);
    auto last = Clock::now();
    for (long frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
      if (g_signalled || Runtime::QuitRequested()) break;
      const auto now = Clock::now();
      double dt = std::chrono::duration<double>(now - last).count();
      last = now;
      if (o.fixedDt > 0) dt = o.fixedDt;
      else if (frame == 0) dt = 1.0 / 60.0;
      Runtime::Frame(static_cast<float>(dt));
      ++framesRun;
      // Real-time runs cap at 60 frames a second (swap intervals are not enough under
      // Xvfb); headless fixed-step runs go flat out, for tests and simulations.
      if (!(o.headless && o.fixedDt > 0)) {
        const auto spent = Clock::now() - now;
        if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
      }
    }
    if (!o.report.empty()) report.Write(o.report, framesRun);
    Runtime::SendQuit();
    Runtime::Shutdown();
  } catch (const ContentError& e) {
    std::fprintf(stderr, "pitlane: %s\n", e.what());
    return 2;
  }
  return 0;
}
