// Loading and unloading a scene of N objects (a quarter roots, each with three
// children, every one with a behaviour), and destroying N root objects one by one:
// both should grow linearly with N, reported as nanoseconds per object.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {

// Ticker is the empty behaviour both benchmarks hang on their objects, so the cost measured is the
// runtime's own. One benchmark parses, loads and unloads generated JSON; the other destroys roots
// made in code. Both end each pass with a frame inside the timing and report through PerObject.
class Ticker : public Behaviour {
 public:
  void Update() override {}
};

// Each root brings three leaves, so 10,000 gives 2,500 roots. The division drops remainders:
// counts should be multiples of four to match what PerObject divides by.
std::string SceneOf(int objects) {
  const std::string leaf = R"({"name": "C", "components": [{"type": "Ticker"}]})";
  std::string s = R"({"objects": [)";
  for (int i = 0; i < objects / 4; ++i) {
    if (i) s += ",";
    s += R"({"name": "R", "components": [{"type": "Ticker"}], "children": [)" + leaf + "," + leaf +
         "," + leaf + "]}";
  }
  return s + "]}";
}

void PerObject(benchmark::State& state) {
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SceneLoadUnload(benchmark::State& state) {
  Runtime::Shutdown();
  // The name must equal the "type" written by SceneOf, which is how the loader finds the class.
  Registry::Global().Component<Ticker>("Ticker");
  const std::string json = SceneOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Scene* s = SceneManager::LoadSceneJson(json, "bench.json", LoadSceneMode::Additive);
    SceneManager::UnloadSceneAsync(s);
    Runtime::Frame(0.016f);
  }
  PerObject(state);
  Runtime::Shutdown();
}
BENCHMARK(BM_SceneLoadUnload)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond);

void BM_DestroyEachRoot(benchmark::State& state) {
  Runtime::Shutdown();
  Scene* s = SceneManager::CreateScene("bench");
  for (auto _ : state) {
    // Creating the objects stays off the clock; each pass needs a fresh set because the last one
    // destroyed its own.
    state.PauseTiming();
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("o", s)->AddComponent<Ticker>();
    state.ResumeTiming();
    for (GameObject* go : s->RootObjects()) GameObject::Destroy(go);
    Runtime::Frame(0.016f);
  }
  PerObject(state);
  Runtime::Shutdown();
}
BENCHMARK(BM_DestroyEachRoot)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
