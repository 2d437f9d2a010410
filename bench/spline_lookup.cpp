// Track look-ups: 100,000 position and rotation queries at spread distances on a
// 900-unit closed path of 64 control points under a moved parent, in nanoseconds per call.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/spline/SplinePath.h"

namespace {

constexpr int kLookups = 100000;

SplinePath* MakeTrack() {
  Runtime::Shutdown();
  Scene* s = SceneManager::CreateScene("bench");
  GameObject* world = GameObject::Create("World", s);
  world->transform()->SetPosition({10, 0, -20});
  GameObject* track = GameObject::Create("Track", s);
  track->transform()->SetParent(world->transform(), false);
  auto* path = track->AddComponent<SplinePath>();
  // A rounded rectangle-ish loop with wobble: uneven spacing, like an authored track.
  std::vector<Vec3> points;
  for (int i = 0; i < 64; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 64.0f;
    points.push_back({180.0f * std::cos(a) + 15.0f * std::sin(3 * a), 0.0f,
                      110.0f * std::sin(a) + 10.0f * std::cos(5 * a)});
  }
  path->SetPoints(points);
  return path;
}

template <class Query>
void RunLookups(benchmark::State& state, Query query) {
  SplinePath* path = MakeTrack();
  const float step = path->Length() * 3.0f / kLookups;  // three laps, wrapping
  for (auto _ : state) {
    float d = -50.0f;
    for (int i = 0; i < kLookups; ++i, d += step) benchmark::DoNotOptimize(query(path, d));
  }
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kLookups,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Runtime::Shutdown();
}

void BM_PositionAtDistance(benchmark::State& state) {
  RunLookups(state, [](SplinePath* p, float d) { return p->PositionAtDistance(d); });
}
void BM_RotationAtDistance(benchmark::State& state) {
  RunLookups(state, [](SplinePath* p, float d) { return p->RotationAtDistance(d); });
}
BENCHMARK(BM_PositionAtDistance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotationAtDistance)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
