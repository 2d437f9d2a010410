#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(Mixer::SampleRate);

std::size_t Samples(float seconds) { return static_cast<std::size_t>(seconds * kRate); }

// A tone with a short attack and an exponential decay.
std::vector<float> Tone(float frequency, float seconds, float decay, float volume) {
  std::vector<float> s(Samples(seconds));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float attack = std::min(1.0f, t / 0.005f);
    s[i] = volume * attack * std::exp(-t * decay) * std::sin(kTwoPi * frequency * t);
  }
  return s;
}

// A low knock: a falling sine with a burst of noise on top.
std::vector<float> Thud() {
  std::vector<float> s(Samples(0.25f));
  unsigned noise = 12345;
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase += (40.0 + 90.0 * std::exp(-t * 30.0)) / kRate;
    noise = noise * 1103515245u + 12345u;
    const float n = static_cast<float>((noise >> 16) & 0x7fff) / 16384.0f - 1.0f;
    s[i] = std::exp(-t * 18.0f) *
           (0.6f * std::sin(kTwoPi * static_cast<float>(phase)) + 0.25f * n * std::exp(-t * 60.0f));
  }
  return s;
}

// Two bell-like partials, a third apart.
std::vector<float> Chime() {
  std::vector<float> a = Tone(1046.5f, 0.6f, 6.0f, 0.3f);
  const std::vector<float> b = Tone(1318.5f, 0.6f, 7.0f, 0.2f);
  for (std::size_t i = 0; i < a.size(); ++i) a[i] += b[i];
  return a;
}

// One tick of a ratchet wrench: a very short click, then silence until the next.
std::vector<float> Ratchet() {
  std::vector<float> s(Samples(0.09f), 0.0f);
  const std::vector<float> tick = Tone(2400.0f, 0.012f, 300.0f, 0.35f);
  std::copy(tick.begin(), tick.end(), s.begin());
  return s;
}

// A stretch of rushing foam: white noise with its lows taken off, steady so that it
// loops without a seam in its loudness.
std::vector<float> Hiss() {
  std::vector<float> s(Samples(0.25f));
  unsigned noise = 777u;
  float last = 0, high = 0;
  for (float& v : s) {
    noise = noise * 1103515245u + 12345u;
    const float n = static_cast<float>((noise >> 16) & 0x7fff) / 16384.0f - 1.0f;
    high = 0.85f * (high + n - last);  // one-pole high-pass
    last = n;
    v = 0.09f * high;
  }
  return s;
}

// A stopwatch's tick: a dry knock, high and very short.
std::vector<float> Tick() {
  std::vector<float> a = Tone(2200.0f, 0.04f, 120.0f, 0.3f);
  const std::vector<float> b = Tone(4400.0f, 0.04f, 200.0f, 0.12f);
  for (std::size_t i = 0; i < a.size(); ++i) a[i] += b[i];
  return a;
}

// Coins meeting: two high inharmonic partials that ring briefly.
std::vector<float> Clink() {
  std::vector<float> a = Tone(2637.0f, 0.2f, 22.0f, 0.2f);
  const std::vector<float> b = Tone(3951.0f, 0.2f, 30.0f, 0.14f);
  for (std::size_t i = 0; i < a.size(); ++i) a[i] += b[i];
  return a;
}

// A gauge running low: two short falling beeps, urgent but not alarming.
std::vector<float> Warning() {
  std::vector<float> s = Tone(988.0f, 0.12f, 10.0f, 0.3f);
  const std::vector<float> low = Tone(740.0f, 0.16f, 10.0f, 0.3f);
  s.resize(Samples(0.14f), 0.0f);
  s.insert(s.end(), low.begin(), low.end());
  return s;
}

// The last lap: a bell struck twice.
std::vector<float> LapBell() {
  std::vector<float> s = Chime();
  s.resize(Samples(0.2f));
  const std::vector<float> again = Chime();
  s.insert(s.end(), again.begin(), again.end());
  return s;
}
}  // namespace

Mixer::Mixer() = default;

// The sounds are made the first time anything is mixed: a run with no sound device
// never synthesises them.
void Mixer::Synthesise() {
  if (_synthesised) return;
  _synthesised = true;
  _sounds[static_cast<int>(Sound::Thud)] = Thud();
  _sounds[static_cast<int>(Sound::Beep)] = Tone(660.0f, 0.18f, 8.0f, 0.35f);
  _sounds[static_cast<int>(Sound::GreenTone)] = Tone(1320.0f, 0.5f, 3.0f, 0.35f);
  _sounds[static_cast<int>(Sound::Chime)] = Chime();
  _sounds[static_cast<int>(Sound::Click)] = Tone(1800.0f, 0.02f, 200.0f, 0.3f);
  _sounds[static_cast<int>(Sound::Ratchet)] = Ratchet();
  _sounds[static_cast<int>(Sound::Hiss)] = Hiss();
  _sounds[static_cast<int>(Sound::Tick)] = Tick();
  _sounds[static_cast<int>(Sound::Clink)] = Clink();
  _sounds[static_cast<int>(Sound::Warning)] = Warning();
  _sounds[static_cast<int>(Sound::LapBell)] = LapBell();
}

Mixer& Mixer::Global() {
  static Mixer mixer;
  return mixer;
}

void Mixer::SetEngine(float frequencyHz, float volume) {
  std::lock_guard lock(_mutex);
  _engineTarget = std::clamp(frequencyHz, 0.0f, 2000.0f);
  _engineVolumeTarget = std::clamp(volume, 0.0f, 1.0f);
  if (_engineFrequency <= 0) _engineFrequency = _engineTarget;
}

void Mixer::Play(Sound sound) {
  std::lock_guard lock(_mutex);
  if (_voices.size() < 32 && !_held) _voices.push_back({sound, 0, false});
}

void Mixer::SetLooping(Sound sound, bool on) {
  std::lock_guard lock(_mutex);
  const auto it = std::find_if(_voices.begin(), _voices.end(),
                               [sound](const Voice& v) { return v.looping && v.sound == sound; });
  if (on && it == _voices.end()) _voices.push_back({sound, 0, true});
  if (!on && it != _voices.end()) it->looping = false;  // lets the last tick finish
}

void Mixer::SetMuted(bool muted) {
  std::lock_guard lock(_mutex);
  _muted = muted;
}

bool Mixer::Muted() const {
  std::lock_guard lock(_mutex);
  return _muted;
}

void Mixer::SetSoundOn(bool on) {
  std::lock_guard lock(_mutex);
  _soundOn = on;
}

bool Mixer::SoundOn() const {
  std::lock_guard lock(_mutex);
  return _soundOn;
}

void Mixer::SetHeld(bool held) {
  std::lock_guard lock(_mutex);
  _held = held;
}

bool Mixer::Held() const {
  std::lock_guard lock(_mutex);
  return _held;
}

void Mixer::Reset() {
  std::lock_guard lock(_mutex);
  _voices.clear();
  _engineFrequency = _engineTarget = 0;
  _engineVolume = _engineVolumeTarget = 0;
  _enginePhase = 0;
  _held = false;
}

// A fundamental with a weaker second harmonic, gliding to the asked pitch and loudness
// over some tens of milliseconds so that steps in speed do not click.
float Mixer::NextEngineSample() {
  _engineFrequency += (_engineTarget - _engineFrequency) * 0.002f;
  _engineVolume += (_engineVolumeTarget - _engineVolume) * 0.002f;
  if (_engineVolume < 1e-4f && _engineVolumeTarget <= 0) return 0;
  _enginePhase += _engineFrequency / kRate;
  _enginePhase -= std::floor(_enginePhase);
  const float p = kTwoPi * static_cast<float>(_enginePhase);
  return _engineVolume * (std::sin(p) + 0.3f * std::sin(2.0f * p));
}

void Mixer::Render(float* out, std::size_t count) {
  std::lock_guard lock(_mutex);
  if (_held) {
    std::fill(out, out + count, 0.0f);
    return;
  }
  Synthesise();
  const bool silent = _muted || !_soundOn;
  for (std::size_t i = 0; i < count; ++i) {
    float sample = NextEngineSample();
    for (Voice& v : _voices) {
      const std::vector<float>& s = _sounds[static_cast<int>(v.sound)];
      if (v.position >= s.size() && v.looping) v.position = 0;
      if (v.position < s.size()) sample += s[v.position++];
    }
    out[i] = silent ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
  }
  std::erase_if(_voices, [this](const Voice& v) {
    return !v.looping && v.position >= _sounds[static_cast<int>(v.sound)].size();
  });
}
