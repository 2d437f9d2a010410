// A frame of the pit stop headless (logic and physics, no drawing): the coast race running
// underneath, the pit-stop scene on top with every part broken, and the mechanic walked by
// a held joystick (his character sweep, the shelves' and parts' trigger volumes).
#include <benchmark/benchmark.h>

#include "GameBench.h"

#include <fstream>

#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "progress/PlayerStats.h"

namespace {

void BM_PitstopFrame(benchmark::State& state) {
  ReadyGameRuntime();
  Runtime::Shutdown();
  Random::Seed(7);
  SceneManager::LoadScene(2);
  for (int i = 0; i < 300; ++i) Runtime::Frame(1.0f / 60.0f);  // the race under way
  // Every part broken: no tire left, the car burning, the tank low.
  PlayerStats::SetTireIntegrity(0);
  PlayerStats::SetFireHealth(1);
  PlayerStats::SetGasAmount(1);
  SceneManager::LoadScene(6, LoadSceneMode::Additive);
  for (int i = 0; i < 120; ++i) Runtime::Frame(1.0f / 60.0f);  // the car drives in
  // A finger down mid-screen and pulled up-left: the mechanic walks, then leans on a fence.
  Input::FeedTouch(1, TouchPhase::Began, Vec2(540, 900));
  Input::FeedTouch(1, TouchPhase::Moved, Vec2(400, 1050));
  int frame = 0;
  for (auto _ : state) {
    // Turn the stick a quarter every second so he keeps walking about the box.
    if (++frame % 60 == 0) {
      const int q = (frame / 60) % 4;
      const float dx[] = {-140, 140, 140, -140}, dy[] = {150, 150, -150, -150};
      Input::FeedTouch(1, TouchPhase::Moved, Vec2(540 + dx[q], 900 + dy[q]));
    }
    Runtime::Frame(1.0f / 60.0f);
  }
  Input::FeedTouch(1, TouchPhase::Ended, Vec2(540, 900));
  Runtime::Shutdown();
}
BENCHMARK(BM_PitstopFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
