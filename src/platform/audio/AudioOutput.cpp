/*
 * Plays the mixer's sound through an SDL device, which calls Fill on its own thread once Open has
 * unpaused it. g_device is 0 whenever no device is open.
 */
#include "platform/audio/AudioOutput.h"

#include <SDL.h>

#include <string>

#include "platform/audio/Mixer.h"
#include "platform/core/Debug.h"

namespace {
SDL_AudioDeviceID g_device = 0;

void Fill(void*, Uint8* stream, int bytes) {
  // SDL counts bytes and the mixer floats: 2048 bytes are 512 samples.
  Mixer::Global().Render(reinterpret_cast<float*>(stream),
                         static_cast<std::size_t>(bytes) / sizeof(float));
}
}  // namespace

bool AudioOutput::Open(bool headless, bool muted) {
  Mixer::Global().SetMuted(muted);
  if (headless || muted || g_device) return g_device != 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::Log(std::string("sound: no audio (") + SDL_GetError() + "); playing silent");
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = Mixer::SampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = Fill;
  SDL_AudioSpec got{};
  // The last 0 allows no format changes, so SDL converts for the hardware and Fill can count on
  // mono floats.
  g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (!g_device) {
    Debug::Log(std::string("sound: no audio device (") + SDL_GetError() + "); playing silent");
    // Undoes the init above, since Close does nothing without a device.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
