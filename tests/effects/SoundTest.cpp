// The mixer's output for a scripted second of driving: the engine hum's pitch follows
// the speed up, a hit adds a thud from that moment on and only then, and muting silences.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "effects/SoundCues.h"
#include "pitstop/CarPartToFix.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/ui/Button.h"
#include "race/TrafficLights.h"
#include "support/SceneTestContext.h"

namespace {

constexpr std::size_t kRate = Mixer::SampleRate;
constexpr std::size_t kStep = kRate / 50;  // the script changes the speed every 20 ms

// One second: the car speeds up from 0 to 40 units per second; hit at `hitAt` (s, or -1).
std::vector<float> RenderSecond(Mixer& mixer, float hitAt) {
  std::vector<float> out(kRate);
  for (std::size_t start = 0; start < out.size(); start += kStep) {
    const float t = static_cast<float>(start) / kRate;
    mixer.SetEngine(SoundCues::EngineFrequency(40.0f * t), SoundCues::EngineVolume);
    if (hitAt >= 0 && std::fabs(t - hitAt) < 1e-4f) mixer.Play(Sound::Thud);
    mixer.Render(out.data() + start, std::min(kStep, out.size() - start));
  }
  return out;
}

// The hum's fundamental in [from, to) seconds, from the times of its upward zero
// crossings (placed between samples), which it has once a cycle.
float Pitch(const std::vector<float>& s, float from, float to) {
  const auto a = static_cast<std::size_t>(from * kRate), b = static_cast<std::size_t>(to * kRate);
  std::vector<double> times;
  for (std::size_t i = a + 1; i < b; ++i)
    if (s[i - 1] < 0 && s[i] >= 0)
      times.push_back(static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]));
  if (times.size() < 2) return 0;
  return static_cast<float>((times.size() - 1) * kRate / (times.back() - times.front()));
}

float Energy(const std::vector<float>& a, const std::vector<float>& b, float from, float to) {
  double sum = 0;
  for (std::size_t i = static_cast<std::size_t>(from * kRate);
       i < static_cast<std::size_t>(to * kRate); ++i)
    sum += (a[i] - b[i]) * (a[i] - b[i]);
  return static_cast<float>(sum);
}

TEST(SoundTest, TheHumRisesWithSpeedAndAHitThudsFromThatMomentOn) {
  Mixer mixer;
  const std::vector<float> hit = RenderSecond(mixer, 0.5f);
  mixer.Reset();
  const std::vector<float> calm = RenderSecond(mixer, -1.0f);

  // The hum, where no thud sounds: a tenth of a second at a time, ever higher, and
  // near the frequency the speed asks for (it glides there over a few milliseconds).
  float last = 0;
  for (float from : {0.1f, 0.2f, 0.3f, 0.4f, 0.8f, 0.9f}) {
    SCOPED_TRACE(from);
    const float pitch = Pitch(hit, from, from + 0.1f);
    EXPECT_GT(pitch, last);
    const float asked = SoundCues::EngineFrequency(40.0f * (from + 0.04f));  // the steps' mean
    EXPECT_NEAR(pitch, asked, 0.08f * asked);
    last = pitch;
  }
  EXPECT_GT(Pitch(hit, 0.9f, 1.0f), 2.0f * Pitch(hit, 0.1f, 0.2f));

  // The thud: nothing of it before the hit, loud just after, gone by the end.
  EXPECT_EQ(Energy(hit, calm, 0.0f, 0.5f), 0.0f);
  const std::vector<float> silence(kRate);
  EXPECT_GT(Energy(hit, calm, 0.5f, 0.6f), 5.0f * Energy(calm, silence, 0.5f, 0.6f));
  EXPECT_EQ(Energy(hit, calm, 0.8f, 1.0f), 0.0f);
  for (float v : hit) ASSERT_LE(std::fabs(v), 1.0f);
}

TEST(SoundTest, OneShotsEndAndMutingSilences) {
  Mixer mixer;
  const std::vector<float> silence(kRate);
  for (Sound s : {Sound::Beep, Sound::GreenTone, Sound::Chime, Sound::Click}) mixer.Play(s);
  std::vector<float> out(kRate);
  mixer.Render(out.data(), out.size());
  EXPECT_GT(Energy(out, silence, 0.0f, 0.1f), 1.0f);
  mixer.Render(out.data(), out.size());  // a second on: all of them over, no hum asked
  EXPECT_EQ(Energy(out, silence, 0.0f, 1.0f), 0.0f);

  mixer.SetEngine(100.0f, SoundCues::EngineVolume);
  mixer.SetLooping(Sound::Ratchet, true);
  mixer.SetMuted(true);
  mixer.Render(out.data(), out.size());
  EXPECT_EQ(Energy(out, silence, 0.0f, 1.0f), 0.0f);
}

// The cues through the engine: a start lamp beeps, a button clicks and a repair
// ratchets and chimes in the mixer the device plays; with no listener, no hum.
TEST(SoundTest, TheGamesEventsReachTheMixer) {
  SceneTestContext ctx;
  ctx.Load(R"({"objects": [
    {"name": "Sound", "components": [{"type": "SoundCues"}]},
    {"name": "Lamp"},
    {"name": "Lights", "components": [{"type": "TrafficLights", "_trafficLights": ["Lamp"]}]},
    {"name": "Go", "components": [{"type": "Button"}]}
  ]})");
  Mixer& mixer = Mixer::Global();
  mixer.Reset();
  std::vector<float> out(kRate / 10);
  const std::vector<float> silence(out.size());
  const auto heard = [&] {
    mixer.Render(out.data(), out.size());
    return Energy(out, silence, 0.0f, 0.1f);
  };
  ctx.Step(2);
  EXPECT_EQ(heard(), 0.0f);
  ctx.Get<TrafficLights>("Lights")->SwitchOnLights();
  EXPECT_GT(heard(), 0.1f);
  mixer.Reset();
  ctx.Get<Button>("Go")->Click();
  EXPECT_GT(heard(), 0.01f);
  mixer.Reset();

  // A repair ratchets while its progress climbs, chimes once at full, then falls quiet.
  CarPartToFix::RepairProgressChanged.Invoke(40.0f);
  EXPECT_GT(heard(), 0.01f);
  EXPECT_GT(heard(), 0.01f);  // still turning
  CarPartToFix::RepairProgressChanged.Invoke(100.0f);
  const float chime = heard();
  EXPECT_GT(chime, 1.0f);
  ctx.Simulate(1.0f);
  for (int i = 0; i < 10; ++i) heard();
  EXPECT_EQ(heard(), 0.0f);
  mixer.Reset();
}

// Headless runs never open a device (a windowed run without one is a whole-program
// test under X: tests/e2e/window/sound_window.sh).
TEST(SoundTest, HeadlessOrMutedOpensNoDevice) {
  EXPECT_FALSE(AudioOutput::Open(true, false));
  EXPECT_FALSE(AudioOutput::Open(false, true));
  EXPECT_FALSE(AudioOutput::IsOpen());
  EXPECT_TRUE(Mixer::Global().Muted());
  Mixer::Global().SetMuted(false);
}

}  // namespace
