// SDL, opened when first called: the program is not linked against it, so a headless run
// (tests, simulations, the benchmark) never loads SDL nor the fifty-odd libraries it pulls
// in (X11, Wayland, PulseAudio, ALSA, codecs), which took about half of its start-up.
// Each SDL function the game uses is defined here and forwards to the library's own.
#include <SDL.h>
#include <dlfcn.h>

#include <string>

namespace {
void* Library() {
  static void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  return lib;
}

void* Symbol(const char* name) {
  void* lib = Library();
  return lib ? dlsym(lib, name) : nullptr;
}
}  // namespace

#define PITLANE_SDL(R, name, params, args, fallback)          \
  extern "C" R SDLCALL name params {                          \
    using Fn = R(SDLCALL*) params;                            \
    static const Fn fn = reinterpret_cast<Fn>(Symbol(#name)); \
    if (!fn) return fallback;                                 \
    return fn args;                                           \
  }
#define PITLANE_SDL_VOID(name, params, args)                  \
  extern "C" void SDLCALL name params {                       \
    using Fn = void(SDLCALL*) params;                         \
    static const Fn fn = reinterpret_cast<Fn>(Symbol(#name)); \
    if (fn) fn args;                                          \
  }

// Without the library every start fails, and the error says why.
PITLANE_SDL(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
PITLANE_SDL(Uint32, SDL_WasInit, (Uint32 flags), (flags), 0)
PITLANE_SDL_VOID(SDL_QuitSubSystem, (Uint32 flags), (flags))
PITLANE_SDL_VOID(SDL_Quit, (void), ())
PITLANE_SDL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
PITLANE_SDL(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)
PITLANE_SDL(SDL_Window*, SDL_CreateWindow,
            (const char* title, int x, int y, int w, int h, Uint32 flags),
            (title, x, y, w, h, flags), nullptr)
PITLANE_SDL_VOID(SDL_DestroyWindow, (SDL_Window * window), (window))
PITLANE_SDL_VOID(SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
PITLANE_SDL(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window), nullptr)
PITLANE_SDL_VOID(SDL_GL_DeleteContext, (SDL_GLContext context), (context))
PITLANE_SDL(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)
PITLANE_SDL(int, SDL_GL_GetAttribute, (SDL_GLattr attr, int* value), (attr, value), -1)
PITLANE_SDL_VOID(SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
PITLANE_SDL(int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)
PITLANE_SDL_VOID(SDL_GL_SwapWindow, (SDL_Window * window), (window))
PITLANE_SDL(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
PITLANE_SDL(int, SDL_PushEvent, (SDL_Event * event), (event), -1)
PITLANE_SDL(SDL_AudioDeviceID, SDL_OpenAudioDevice,
            (const char* device, int iscapture, const SDL_AudioSpec* desired,
             SDL_AudioSpec* obtained, int allowed_changes),
            (device, iscapture, desired, obtained, allowed_changes), 0)
PITLANE_SDL_VOID(SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
PITLANE_SDL_VOID(SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))

extern "C" const char* SDLCALL SDL_GetError(void) {
  using Fn = const char*(SDLCALL*)(void);
  static const Fn fn = reinterpret_cast<Fn>(Symbol("SDL_GetError"));
  if (fn) return fn();
  static const std::string why = [] {
    const char* e = dlerror();
    return std::string("the SDL library (libSDL2-2.0.so.0) could not be loaded") +
           (e ? std::string(": ") + e : std::string());
  }();
  return why.c_str();
}
