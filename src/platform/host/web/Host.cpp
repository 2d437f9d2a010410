#include "platform/host/Host.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <utility>

#include "platform/time/Time.h"

// The browser owns the loop: each animation frame calls the game's frame step once. The
// data folder is IndexedDB, mounted by the page (web/index.html) before the game starts,
// and copied back to it after every file the game writes in full.
namespace {
struct Loop {
  std::function<bool()> frame;
  std::function<void()> done;
};

void Step(void* data) {
  auto* loop = static_cast<Loop*>(data);
  if (loop->frame()) return;
  emscripten_cancel_main_loop();
  loop->done();
  EM_ASM({
    if (Module.pitlaneStopped) Module.pitlaneStopped();
  });
  delete loop;
}
}  // namespace

namespace Host {
const char* Name() { return "web"; }

void RunMainLoop(std::function<bool()> frame, std::function<void()> done) {
  auto* loop = new Loop{std::move(frame), std::move(done)};
  emscripten_set_main_loop_arg(Step, loop, 0, false);
}

bool HasThreads() { return false; }

std::string DataFolder() { return "/data"; }

void FileWritten(const std::string&) {
  EM_ASM({
    if (Module.pitlaneSync) Module.pitlaneSync();
  });
}

void KeepLoadedLibraries() {}  // nothing is loaded or unloaded at run time
}  // namespace Host

// The page's question about the running game (see Host::SetProbe): a JSON object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pitlane_probe() {
  static std::string answer;
  answer = Host::Probe();
  return answer.c_str();
}

// Frames the game has completed, cheap enough for the page to read every animation frame.
extern "C" EMSCRIPTEN_KEEPALIVE long pitlane_frames() { return Time::FrameCount(); }
