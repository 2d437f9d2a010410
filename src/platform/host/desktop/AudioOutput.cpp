#include "platform/host/AudioOutput.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/audio/Mixer.h"
#include "platform/core/Debug.h"
#include "platform/host/Host.h"

namespace {
SDL_AudioDeviceID g_device = 0;

// ALSA prints its own complaints to stderr when there is no card; the game says it
// once itself, so they are held back while the device is opened.
class QuietStderr {
 public:
  QuietStderr() : _saved(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY);
    if (_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (_saved < 0) return;
    dup2(_saved, STDERR_FILENO);
    close(_saved);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int _saved;
};

#if defined(__SANITIZE_ADDRESS__)
// SDL opens the sound libraries of each driver it tries (PulseAudio, ALSA, sndio and the
// plugins these load) and closes them again when a driver fails or the subsystem quits.
// The leak checker walks every thread's thread-local storage at exit, and this toolchain's
// walk still visits the slots of unloaded libraries: it crashes there ("Tracer caught
// signal 11" in ScanRangeForPointers), which a machine without a sound device meets at
// every windowed run's end. Under the sanitizers these libraries stay for the process's
// life: opened here first, never to be unloaded, and whatever else the drivers loaded is
// pinned after the device is opened.
void KeepDriverLibraries() {
  for (const char* name : {"libpulse-simple.so.0", "libpulse.so.0", "libasound.so.2",
                           "libpipewire-0.3.so.0", "libsndio.so.7", "libjack.so.0"})
    dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

#else
void KeepDriverLibraries() {}
#endif

void Fill(void*, Uint8* stream, int bytes) {
  Mixer::Global().Render(reinterpret_cast<float*>(stream),
                         static_cast<std::size_t>(bytes) / sizeof(float));
}

// The default device, or empty with the reason why not.
std::string OpenDevice() {
  QuietStderr quiet;
  KeepDriverLibraries();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  SDL_AudioSpec want{};
  want.freq = Mixer::SampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = Fill;
  SDL_AudioSpec got{};
  g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  Host::KeepLoadedLibraries();
  if (g_device) return "";
  std::string why = SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return why.empty() ? "no device" : why;
}
}  // namespace

bool AudioOutput::Open(bool headless, bool muted) {
  Mixer::Global().SetMuted(muted);
  if (headless || muted || g_device) return g_device != 0;
  const std::string why = OpenDevice();
  if (!g_device) {
    Debug::Log("sound: no audio device (" + why + "); playing silent");
    return false;
  }
  SDL_PauseAudioDevice(g_device, 0);
  return true;
}

void AudioOutput::Close() {
  if (!g_device) return;
  SDL_CloseAudioDevice(g_device);
  g_device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::IsOpen() { return g_device != 0; }
