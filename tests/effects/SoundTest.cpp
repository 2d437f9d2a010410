// The mixer's output for a scripted second of driving: the engine hum's pitch follows
// the speed up, a hit adds a thud from that moment on and only then, and muting silences;
// the pit stop's foam hisses while it sprays, its stopwatch ticks through the last ten
// seconds and each money pack clinks as it lands; a low gauge beeps and the last lap rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/GaugeWarning.h"
#include "effects/SoundCues.h"
#include "garage/MoneyPack.h"
#include "pitstop/CarPartToFix.h"
#include "pitstop/FireExtinguisherTool.h"
#include "platform/audio/Mixer.h"
#include "platform/host/AudioOutput.h"
#include "platform/ui/Button.h"
#include "race/LapCounter.h"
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
  for (Sound s : {Sound::Beep, Sound::GreenTone, Sound::Chime, Sound::Click, Sound::Hiss,
                  Sound::Tick, Sound::Clink, Sound::Warning, Sound::LapBell})
    mixer.Play(s);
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

  // A gauge running low beeps; the last lap rings.
  GaugeWarning::WarningRaised.Invoke();
  EXPECT_GT(heard(), 0.1f);
  mixer.Reset();
  LapCounter::FinalLapBegun.Invoke();
  EXPECT_GT(heard(), 0.1f);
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

// The pit stop heard frame by frame: what the mixer plays during each 20 ms frame.
class PitstopSoundTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;  // seconds
  PitstopSoundTest() {
    ctx.Load(R"({"objects": [
      {"name": "Sound", "components": [{"type": "SoundCues"}]},
      {"name": "Extinguisher", "components": [{"type": "FireExtinguisherTool"}],
       "children": [{"name": "Foam", "components": [{"type": "ParticleSystem", "_playOnAwake": false}]}]},
      {"name": "Stopwatch", "active": false, "components": [{"type": "TimerPanel", "_timeForStop": 12}]},
      {"name": "Counter"},
      {"name": "Pack", "active": false, "components": [{"type": "MoneyPack", "_duration": 0.1}]}
    ]})");
    Mixer::Global().Reset();
  }
  ~PitstopSoundTest() override { Mixer::Global().Reset(); }
  // The energy of each of the next `frames` frames.
  std::vector<float> Listen(int frames) {
    std::vector<float> energies;
    std::vector<float> out(kRate / 50);
    for (int i = 0; i < frames; ++i) {
      ctx.Step(1, kFrame);
      Mixer::Global().Render(out.data(), out.size());
      float e = 0;
      for (float v : out) e += v * v;
      energies.push_back(e);
    }
    return energies;
  }
  SceneTestContext ctx;
};

TEST_F(PitstopSoundTest, TheFoamHissesWhileItSprays) {
  auto* tool = ctx.Get<FireExtinguisherTool>("Extinguisher");
  EXPECT_EQ(Listen(5).back(), 0.0f);
  tool->UseTool();
  for (float e : Listen(50)) ASSERT_GT(e, 0.01f);  // steady for a whole second
  tool->FinishUseTool();
  Listen(15);  // the last stretch of foam ends
  EXPECT_EQ(Listen(5).back(), 0.0f);

  // Put away while spraying: quiet too.
  tool->UseTool();
  EXPECT_GT(Listen(5).back(), 0.01f);
  tool->ReturnToShelf();
  Listen(15);
  EXPECT_EQ(Listen(5).back(), 0.0f);
}

TEST_F(PitstopSoundTest, TheStopwatchTicksOnceAtEachOfItsLastTenSeconds) {
  ctx.Find("Stopwatch")->SetActive(true);
  const std::vector<float> heard = Listen(static_cast<int>(14.0f / kFrame));
  std::vector<float> ticks;  // seconds into the count of each tick's first frame
  for (size_t i = 0; i < heard.size(); ++i)
    if (heard[i] > 0.01f && (i == 0 || heard[i - 1] < 1e-6f))
      ticks.push_back(static_cast<float>(i + 1) * kFrame);
  ASSERT_EQ(ticks.size(), 10u);
  for (size_t k = 0; k < ticks.size(); ++k)
    EXPECT_NEAR(ticks[k], 2.0f + static_cast<float>(k), 1.5f * kFrame) << k;  // 10 s left, 9, ...
}

TEST_F(PitstopSoundTest, EachMoneyPackClinksAsItLands) {
  auto* pack = ctx.Get<MoneyPack>("Pack");
  pack->Init(ctx.Find("Counter")->transform(), 50);
  const std::vector<float> heard = Listen(15);
  EXPECT_EQ(heard[1], 0.0f);  // in flight
  int clinks = 0;
  for (size_t i = 1; i < heard.size(); ++i) clinks += heard[i] > 0.01f && heard[i - 1] < 1e-6f;
  EXPECT_EQ(clinks, 1);
  EXPECT_GT(*std::max_element(heard.begin(), heard.end()), 0.1f);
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
