// The floor under the headless start: a program linked with the game's own libraries that
// makes a Bullet world, as the game's first frame needs, and says hello. The benchmark
// runs it beside `pitlane --headless --frames 1` and reports the game's start over this.
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>

int main() {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.stepSimulation(1.0f / 50.0f, 0);
  const auto shown = Clock::now();
  std::printf("hello from a Bullet world of %d objects\n", world.getNumCollisionObjects());
  std::printf("floor: first frame %.1f ms after start (steady clock %.6f s)\n",
              std::chrono::duration<double, std::milli>(shown - started).count(),
              std::chrono::duration<double>(shown.time_since_epoch()).count());
  return 0;
}
