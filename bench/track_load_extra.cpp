// Loading a shipped race track with N extra objects and running its first 120 frames,
// then unloading it: the cost per extra object should not grow with N.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "GameBench.h"
#include "platform/content/ContentLoader.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "progress/PlayerStats.h"

namespace {

std::string CoastWith(int extra) {
  nlohmann::json scene = ContentLoader::ReadJson("scenes/track-coast.json");
  for (int i = 0; i < extra; ++i)
    scene["objects"].push_back(
        {{"name", "Extra" + std::to_string(i)}, {"position", {i % 500, 0, i / 500}}});
  return scene.dump();
}

void BM_TrackLoadWithExtraObjects(benchmark::State& state) {
  ReadyGameRuntime();
  const int extra = static_cast<int>(state.range(0));
  const std::string text = CoastWith(extra);
  for (auto _ : state) {
    PlayerStats::SetHasFinishedTutorialRace(true);
    SceneManager::LoadSceneJson(text, "scenes/track-coast.json", LoadSceneMode::Single, 2);
    for (int f = 0; f < 120; ++f) Runtime::Frame(1.0f / 60.0f);
    Runtime::Shutdown();
  }
  state.counters["ns_per_extra_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * extra,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrackLoadWithExtraObjects)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
