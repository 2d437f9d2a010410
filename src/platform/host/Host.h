#pragma once
// The seam between the engine and the machine it runs on. Everything machine-facing
// (window and GL context, input events, the audio device, storage, the clock's pacing,
// the main loop and memory figures) is declared in platform/host/ and implemented once
// per host: platform/host/desktop/ (SDL2, desktop GL, POSIX) and platform/host/web/
// (html5.h, WebGL 2, Web Audio, IndexedDB). The build picks one; the rest of the engine
// and the game run unchanged on either.
#include <functional>
#include <future>
#include <string>

namespace Host {
/// "desktop" or "web".
const char* Name();

/// Runs `frame` once per display frame until it returns false, then `done` once.
/// The desktop host loops here and returns after `done`; the web host hands the loop to
/// the browser's animation frames and returns at once (the page lives on after main).
void RunMainLoop(std::function<bool()> frame, std::function<void()> done);

/// True where work can run beside the main thread; the web build has no threads.
bool HasThreads();

/// Starts `work` beside the main thread where the host has threads; elsewhere it runs
/// when its result is first asked for.
template <typename Fn>
auto Background(Fn work) -> std::shared_future<decltype(work())> {
  return std::async(HasThreads() ? std::launch::async : std::launch::deferred, std::move(work))
      .share();
}

/// Where the save and the analytics live when no folder is given: empty for the
/// platform's usual rule (XDG on the desktop), a fixed folder where the host mounts
/// its own storage (the browser's IndexedDB on the web).
std::string DataFolder();

/// Called after a file under the data folder was written in full: the web host copies
/// its storage to IndexedDB so that a closed tab keeps it; the desktop's file is already
/// on disk.
void FileWritten(const std::string& path);

/// Answers a test's or the page's question about the running game (a JSON object); the
/// game sets it, the web host exposes it to the page. Empty until set.
/// Keeps every library loaded by now for the process's life (sanitizer builds only, where
/// the leak checker's exit scan crashes on the thread storage of libraries SDL, Mesa or the
/// sound drivers unloaded; elsewhere nothing). Call it before those can be unloaded.
void KeepLoadedLibraries();

void SetProbe(std::function<std::string()> probe);
std::string Probe();
}  // namespace Host
