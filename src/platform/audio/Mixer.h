#pragma once
// The game's sound, made by arithmetic: a continuous engine hum and short one-shot
// sounds synthesised once at start (no sound files). Mono float samples. Render() is
// called from the audio device's thread, or directly by tests and tools.
#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

enum class Sound {
  Thud,
  Beep,
  GreenTone,
  Chime,
  Click,
  Ratchet,
  Hiss,
  Tick,
  Clink,
  Warning,
  LapBell
};
inline constexpr int SoundCount = 11;

class Mixer {
 public:
  static constexpr int SampleRate = 22050;  // samples per second

  Mixer();

  /// The mixer the audio device plays.
  static Mixer& Global();

  /// The hum's fundamental and loudness (0 = silent); it glides there, without clicks.
  void SetEngine(float frequencyHz, float volume);
  /// Starts a one-shot sound; several may overlap. None starts while held.
  void Play(Sound sound);
  /// Plays `sound` over and over until turned off (the repair ratchet, the foam's hiss).
  void SetLooping(Sound sound, bool on);
  /// A run without sound (--mute): nothing is heard whatever the player's setting.
  void SetMuted(bool muted);
  bool Muted() const;
  /// The player's sound setting: off, nothing is heard (the sounds still run their course).
  void SetSoundOn(bool on);
  bool SoundOn() const;
  /// Held (the game paused): silent, and every sound and the hum stand where they are until
  /// released, so a sound cut by the pause ends after it.
  void SetHeld(bool held);
  bool Held() const;

  /// Mixes the next `count` samples into `out` (overwriting), each in [-1, 1].
  void Render(float* out, std::size_t count);

  /// Stops every sound (a new run, or a test).
  void Reset();

 private:
  struct Voice {
    Sound sound;
    std::size_t position = 0;  // samples into the sound
    bool looping = false;
  };
  float NextEngineSample();
  void Synthesise();

  mutable std::mutex _mutex;
  std::array<std::vector<float>, SoundCount> _sounds;  // by Sound
  std::vector<Voice> _voices;
  float _engineFrequency = 0;  // Hz, as heard now
  float _engineTarget = 0;     // Hz, asked for
  float _engineVolume = 0;
  float _engineVolumeTarget = 0;
  double _enginePhase = 0;  // cycles
  bool _muted = false;
  bool _synthesised = false;
  bool _soundOn = true;
  bool _held = false;
};
