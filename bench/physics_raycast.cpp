// The AI probes' cost: 1,000 ray casts a batch against 20 car boxes spread over a road,
// reported as nanoseconds per ray cast. Rays sweep the lanes, so some hit and some miss.
#include <benchmark/benchmark.h>

#include "platform/Services.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"

namespace {

// Each run shuts the runtime down, builds a kinematic grid of cars on one layer, steps a single
// frame before timing and then casts the same pattern of short forward rays in every iteration.
// The hits add up over all iterations, which keeps the casts observable and gives the hit
// fraction.
constexpr int kCars = 20;
constexpr int kRays = 1000;

void BM_Raycast(benchmark::State& state) {
  Runtime::Shutdown();
  InstallPlatformServices();
  Scene* s = SceneManager::CreateScene("bench");
  for (int i = 0; i < kCars; ++i) {
    GameObject* car = GameObject::Create("car", s);
    car->SetLayer(8);
    car->transform()->SetPosition(
        Vec3(static_cast<float>(i % 4) * 3.0f - 4.5f, 0.5f, static_cast<float>(i) * 6.0f));
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    car->AddComponent<BoxCollider>()->SetSize(Vec3(1.6f, 1.0f, 3.2f));
  }
  Runtime::Frame(0.02f);
  const uint32_t carLayer = 1u << 8;
  int hits = 0;
  for (auto _ : state) {
    for (int r = 0; r < kRays; ++r) {
      // 16 and 25 share no factor, so the origins repeat only after 400 rays. At x = -5.6 a ray
      // passes beside the lane at -4.5, whose boxes reach out to -5.3.
      const Vec3 origin(static_cast<float>(r % 16) * 0.7f - 5.6f, 0.5f,
                        static_cast<float>(r % 25) * 4.8f - 3.0f);
      RaycastHit hit;
      hits += Physics::Raycast(origin, Vec3(0, 0, 1), 3.0f, carLayer, hit) ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(hits);
  // Rate plus invert gives seconds per ray: a million rays in 0.2 s yield 2e-7, printed as 200n.
  state.counters["ns_per_raycast"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRays,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["hit_fraction"] =
      static_cast<double>(hits) / (static_cast<double>(state.iterations()) * kRays);
  Runtime::Shutdown();
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
