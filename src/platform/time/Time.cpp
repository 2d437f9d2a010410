/*
 * Keeps one shared set of clock values: BeginFrame writes the frame's deltas and running totals,
 * EndFrame counts the frame, and the getters read them back until the next BeginFrame.
 */
#include "platform/time/Time.h"

namespace {
struct Clock {
  float delta = 0, unscaledDelta = 0, scale = 1;
  double game = 0, real = 0;
  long frames = 0;
  bool fixed = false;
  bool paused = false;
};
Clock g;
constexpr float kFixedStep = 0.02f;
}  // namespace

float Time::DeltaTime() { return g.fixed ? kFixedStep * g.scale : g.delta; }
void Time::SetPaused(bool paused) { g.paused = paused; }
bool Time::Paused() { return g.paused; }
float Time::UnpausedDeltaTime() { return g.paused ? 0.0f : g.unscaledDelta; }
float Time::UnscaledDeltaTime() { return g.unscaledDelta; }
float Time::FixedDeltaTime() { return kFixedStep; }
double Time::GameTime() { return g.game; }
double Time::RealTime() { return g.real; }
float Time::TimeScale() { return g.scale; }
void Time::SetTimeScale(float s) { g.scale = s < 0 ? 0 : s; }
long Time::FrameCount() { return g.frames; }
bool Time::InFixedStep() { return g.fixed; }
void Time::SetInFixedStep(bool inside) { g.fixed = inside; }

void Time::BeginFrame(float realSeconds) {
  g.unscaledDelta = realSeconds;
  // Scale and pause are sampled here, so changing either mid-frame leaves this delta as it is;
  // 0.02 s at scale 0.5 gives 0.01, and a pause gives 0, which holds game time still.
  g.delta = g.paused ? 0.0f : realSeconds * g.scale;
  g.real += realSeconds;
  g.game += g.delta;
}

void Time::EndFrame() { ++g.frames; }
void Time::Reset() { g = Clock{}; }
