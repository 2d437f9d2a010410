// The runtime's per-frame cost: 1,000 objects with an Update hook and 10,000 without,
// reported as nanoseconds per object per frame.
#include <benchmark/benchmark.h>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"

namespace {

// Fills one scene with 1,000 moving Spinners and 10,000 Idles, runs a frame untimed to keep
// first-frame work out, then times further frames.
class Spinner : public Behaviour {
 public:
  void Update() override {
    transform()->SetLocalPosition(transform()->LocalPosition() + Vec3(0.001f));
  }
};
class Idle : public Behaviour {};

void BM_RuntimeFrame(benchmark::State& state) {
  Runtime::Shutdown();
  Scene* s = SceneManager::CreateScene("bench");
  for (int i = 0; i < 1000; ++i) GameObject::Create("u", s)->AddComponent<Spinner>();
  for (int i = 0; i < 10000; ++i) GameObject::Create("i", s)->AddComponent<Idle>();
  Runtime::Frame(0.016f);
  for (auto _ : state) Runtime::Frame(0.016f);
  const double objects = 11000;
  // The rate is objects per second, and inverting it gives seconds per object. 100 frames in 0.11
  // s are 1.1 million object updates, so 1e-7 s each, printed as 100n.
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Runtime::Shutdown();
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
