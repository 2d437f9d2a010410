// The race scene's frame cost headless (logic and physics, no drawing) on the coast
// track, with 7 and with 63 computer cars besides the player.
#include <benchmark/benchmark.h>

#include "GameBench.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Random.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"

namespace {

nlohmann::json CoastScene(int aiCars) {
  std::ifstream in(std::string(PITLANE_CONTENT_DIR) + "/scenes/track-coast.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  for (auto& o : scene["objects"]) {
    if (o.value("name", "") != "Race") continue;
    for (auto& c : o["components"]) {
      if (c["type"] != "Spawner") continue;
      c["_enemyCarCount"] = aiCars;
      // Three slots a row, one left empty in every row but the last: rows for them all.
      c["_placeCount"] = aiCars / 2 + 2;
    }
  }
  return scene;
}

void BM_RaceFrame(benchmark::State& state) {
  ReadyGameRuntime();
  Runtime::Shutdown();
  Random::Seed(7);
  SceneManager::LoadSceneJson(CoastScene(static_cast<int>(state.range(0))).dump(), "coast",
                              LoadSceneMode::Single, 2);
  for (int i = 0; i < 300; ++i) Runtime::Frame(1.0f / 60.0f);  // lights out, cars under way
  for (auto _ : state) Runtime::Frame(1.0f / 60.0f);
  state.counters["cars"] = static_cast<double>(state.range(0) + 1);
  Runtime::Shutdown();
}
BENCHMARK(BM_RaceFrame)->Arg(7)->Arg(63)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
