// Frame time of a small race scene under the real renderer: an oval track with kerbs
// and pit lane, cars, scenery, smoke and a full interface. Needs a display (Xvfb will
// do); set PITLANE_RENDER_SHOT=FILE to also write the last frame as a PNG.
#include <benchmark/benchmark.h>

#include "platform/host/Window.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/RoadMesh.h"
#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

namespace {

// Builds one fixed scene, then times drawing it over and over in a real window. Build samples the
// oval through TrackAt, turns the samples into road meshes, and fills a Scene with meshes, placed
// draws, smoke, a camera and a font. RenderFrame only reads that Scene, so successive frames draw
// the same content. The window has to exist before the renderer and the meshes, and one frame is
// drawn before timing starts.
constexpr float kPi = 3.14159265358979f;
constexpr float kRadius = 60.0f;     // units, of the oval's bends
constexpr float kStraight = 250.0f;  // units

// The oval's centre line: up the +x straight, round, down the -x straight, round.
RoadFrame TrackAt(float s) {
  // A lap is two straights of 250 and two half circles of about 188.5, so about 877 units. The
  // branches below split it at 250, 438.5 and 688.5.
  const float bend = kPi * kRadius;
  const float lap = 2.0f * kStraight + 2.0f * bend;
  // Distances past a lap wrap round, but fmod keeps the sign, so s must not be negative: it would
  // land in the first branch and run back off the straight.
  s = std::fmod(s, lap);
  Vec3 p, forward;
  if (s < kStraight) {
    p = Vec3(kRadius, 0, -kStraight / 2 + s);
    forward = Vec3(0, 0, 1);
  } else if (s < kStraight + bend) {
    // Arc length over radius gives the angle in radians. For s = 300, a is 50 / 60 = 0.83, which
    // puts the point near (40.3, 0, 169.4).
    const float a = (s - kStraight) / kRadius;
    p = Vec3(kRadius * std::cos(a), 0, kStraight / 2 + kRadius * std::sin(a));
    forward = Vec3(-std::sin(a), 0, std::cos(a));
  } else if (s < 2 * kStraight + bend) {
    p = Vec3(-kRadius, 0, kStraight / 2 - (s - kStraight - bend));
    forward = Vec3(0, 0, -1);
  } else {
    const float a = (s - 2 * kStraight - bend) / kRadius;
    p = Vec3(-kRadius * std::cos(a), 0, -kStraight / 2 - kRadius * std::sin(a));
    forward = Vec3(std::sin(a), 0, -std::cos(a));
  }
  const Vec3 up(0, 1, 0);
  // With up first, the cross product points to the outside of the oval all the way round: on the
  // first straight, up +y and forward +z give +x.
  return {p, glm::normalize(glm::cross(up, forward)), up};
}

// The car faces +z and stands on y = 0: wheels of radius 0.42 are centred 0.42 up, and the body
// spans 0.3 to 1.0. The cabin starts at 0.975, slightly inside the body, so no gap shows between
// them.
Mesh Car(Color body) {
  Mesh car;
  const Color cabin{body.r * 0.55f, body.g * 0.55f, body.b * 0.55f, 1.0f};
  const Color tyre{0.12f, 0.12f, 0.14f, 1.0f};
  car.Append(Primitives::Box(Vec3(2.0f, 0.7f, 4.0f), body),
             glm::translate(Mat4(1), Vec3(0, 0.65f, 0)));
  car.Append(Primitives::Box(Vec3(1.5f, 0.55f, 1.8f), cabin),
             glm::translate(Mat4(1), Vec3(0, 1.25f, -0.3f)));
  car.Append(Primitives::Box(Vec3(2.2f, 0.12f, 0.6f), body),
             glm::translate(Mat4(1), Vec3(0, 1.15f, -1.9f)));
  for (const float x : {-1.05f, 1.05f}) {
    for (const float z : {-1.3f, 1.3f}) {
      // The cylinder stands upright, as the tree trunk shows, so a quarter turn about z lays its
      // axis across the car as an axle.
      const Mat4 m =
          glm::rotate(glm::translate(Mat4(1), Vec3(x, 0.42f, z)), kPi / 2, Vec3(0, 0, 1));
      car.Append(Primitives::Cylinder(0.42f, 0.4f, 10, tyre), m);
    }
  }
  return car;
}

// Parts scale with the height. At 7 the trunk is 2.8 tall and the crown, centred at 4.34 with
// radius 2.24, starts at 2.1, so it swallows the trunk's top.
Mesh Tree(float height) {
  Mesh tree;
  tree.Append(Primitives::Cylinder(0.35f, height * 0.4f, 6, Color{0.45f, 0.3f, 0.18f, 1}),
              glm::translate(Mat4(1), Vec3(0, height * 0.2f, 0)));
  tree.Append(Primitives::Sphere(height * 0.32f, 7, 5, Color{0.2f, 0.62f, 0.25f, 1}),
              glm::translate(Mat4(1), Vec3(0, height * 0.62f, 0)));
  return tree;
}

// Owns the meshes, while draws holds plain pointers to them, so one mesh can be placed many times.
// Each mesh sits behind its own unique_ptr, which keeps those pointers valid when the vector
// grows.
struct Scene {
  std::vector<std::unique_ptr<GpuMesh>> meshes;
  std::vector<std::pair<const GpuMesh*, Mat4>> draws;
  std::vector<ParticleQuad> smoke;
  CameraPass camera;
  std::unique_ptr<Font> bold;

  const GpuMesh* Add(const Mesh& m) {
    meshes.push_back(std::make_unique<GpuMesh>(m));
    return meshes.back().get();
  }
};

void Build(Scene& scene, int width, int height) {
  std::vector<RoadFrame> frames;
  const float lap = 2.0f * kStraight + 2.0f * kPi * kRadius;
  for (float s = 0; s < lap; s += 2.0f) frames.push_back(TrackAt(s));
  RoadStyle style;
  std::vector<RoadFrame> pit;
  // Runs from 40 to 210, wholly inside the first straight, which ends at 250.
  for (float s = 40.0f; s <= 210.0f; s += 5.0f) pit.push_back(TrackAt(s));

  // The ground sits a little below the road so the two never fight over depth.
  scene.draws.push_back({scene.Add(Primitives::Plane(1400, 1400, Color{0.42f, 0.74f, 0.3f, 1})),
                         glm::translate(Mat4(1), Vec3(0, -0.05f, 0))});
  // In chunks of 50 units, so those out of view are skipped.
  frames.push_back(frames.front());
  // Frames are 2 units apart, so 26 of them span 50 units. Stepping by 25 makes neighbouring
  // chunks share a frame and leaves no gap. The 440 frames give 18 chunks, the last with 15 frames
  // that end on the repeated first one and close the loop.
  for (std::size_t i = 0; i + 1 < frames.size(); i += 25) {
    const std::span<const RoadFrame> chunk(frames.data() + i,
                                           std::min<std::size_t>(26, frames.size() - i));
    // Distance along the lap at which the chunk begins, handed over because each chunk is a
    // separate mesh: the second starts at frame 25, so at 50.
    const float start = static_cast<float>(i) * 2.0f;
    scene.draws.push_back({scene.Add(RoadMesh::Road(chunk, style, false, start)), Mat4(1)});
    scene.draws.push_back({scene.Add(RoadMesh::Kerbs(chunk, style, false, start)), Mat4(1)});
  }
  scene.draws.push_back({scene.Add(RoadMesh::Lane(pit, style)), Mat4(1)});

  const Color colours[] = {{0.95f, 0.35f, 0.1f, 1}, {0.15f, 0.45f, 0.95f, 1},
                           {0.98f, 0.8f, 0.1f, 1},  {0.6f, 0.25f, 0.85f, 1},
                           {0.1f, 0.75f, 0.6f, 1},  {0.95f, 0.95f, 0.95f, 1}};
  // Each entry is an offset across from the centre line, then a distance along the first straight.
  // The camera below follows the first entry.
  const Vec2 grid[] = {{-4, 18}, {5, 28}, {-5, 40}, {4, 52}, {-2, 66}, {3, 0}};
  for (int i = 0; i < 6; ++i) {
    const Mat4 m =
        glm::translate(Mat4(1), Vec3(kRadius + grid[i].x, 0, -kStraight / 2 + grid[i].y));
    scene.draws.push_back({scene.Add(Car(colours[i])), m});
  }
  // The pit building on the infield beside the pit lane, and a grandstand outside.
  scene.draws.push_back(
      {scene.Add(Primitives::Box(Vec3(10, 5, 140), Color{0.92f, 0.92f, 0.95f, 1})),
       glm::translate(Mat4(1), Vec3(kRadius - 30, 2.5f, 0))});
  scene.draws.push_back(
      {scene.Add(Primitives::Box(Vec3(10.5f, 1, 141), Color{0.2f, 0.4f, 0.85f, 1})),
       glm::translate(Mat4(1), Vec3(kRadius - 30, 5.5f, 0))});
  for (int row = 0; row < 4; ++row) {
    scene.draws.push_back(
        {scene.Add(Primitives::Box(Vec3(4, 1.5f, 120), row % 2 ? Color{0.85f, 0.3f, 0.3f, 1}
                                                               : Color{0.95f, 0.95f, 0.95f, 1})),
         glm::translate(Mat4(1), Vec3(kRadius + 18 + row * 4.0f, 0.75f + row * 1.5f, 10))});
  }
  const GpuMesh* trees[] = {scene.Add(Tree(7)), scene.Add(Tree(9.5f))};
  unsigned seed = 7;
  // The unsigned product wraps, and dividing by 2^32 brings it into 0 to 1. The fixed seed puts
  // the trees in the same places on every run; its first value is about 0.80.
  const auto rnd = [&] { return (seed = seed * 1103515245u + 12345u) / 4294967296.0f; };
  for (int i = 0; i < 90; ++i) {
    const float a = rnd() * 2 * kPi;
    // With r from 100 to 300, the trees lie on ellipses at least 130 wide of the centre in x and
    // 225 in z, clear of the oval and the grandstand.
    const float r = kRadius + 40 + rnd() * 200;
    const Vec3 p(std::cos(a) * r * 1.3f, 0, std::sin(a) * (r + kStraight / 2));
    scene.draws.push_back({trees[i % 2], glm::translate(Mat4(1), p)});
  }
  // The puffs trail back from the tail of the second car, 26 units up the straight, rising,
  // growing and fading with t. At t = 0.5 a puff is 1.85 up, 1.9 in size and 0.225 opaque.
  for (int i = 0; i < 14; ++i) {
    const float t = static_cast<float>(i) / 14.0f;
    scene.smoke.push_back(
        {Vec3(kRadius + 5 + std::sin(t * 9) * 0.4f, 0.6f + t * 2.5f, -kStraight / 2 + 26 - t * 9),
         0.8f + t * 2.2f, t, Color{0.8f, 0.8f, 0.82f, 0.45f * (1 - t)}, ParticleShape::SoftDisc});
  }

  // Must match the first grid entry, or the camera loses its car.
  const Vec3 car(kRadius - 4, 0, -kStraight / 2 + 18);
  CameraPass& c = scene.camera;
  c.view = glm::lookAtLH(car + Vec3(0, 6.5f, -13), car + Vec3(0, 1.0f, 12), Vec3(0, 1, 0));
  // Left-handed to agree with lookAtLH, with depth from -1 to 1 as GL expects by default.
  c.projection =
      glm::perspectiveLH_NO(glm::radians(62.0f), static_cast<float>(width) / height, 0.3f, 900.0f);
  c.fog.mode = FogMode::Linear;
  c.fog.start = 90.0f;
  c.fog.end = 520.0f;
  // Fog is complete at 520, well before the far plane at 900, and takes the horizon's colour so
  // distant scenery fades into the sky.
  c.fog.colour = c.sky.horizon;
  scene.bold = std::make_unique<Font>(Font::kSansBoldPath);
}

void DrawUi(UiBatch& ui, const Font& bold, int width, int height) {
  // Sizes scale by width alone: at 540 wide k is 0.5. Only the button is placed from the bottom
  // edge, so it follows the height.
  const float k = static_cast<float>(width) / 1080.0f;  // the 1080-wide reference canvas
  TextStyle big;
  big.size = 64 * k;
  big.colour = Color{1, 1, 1, 1};
  big.shadow = true;
  big.shadowOffset = Vec2(3 * k, 4 * k);
  big.valign = TextVAlign::Middle;

  const ScreenRect bar{30 * k, 40 * k, 1020 * k, 130 * k};
  ui.RoundedRect(bar, 34 * k, Color{0.08f, 0.1f, 0.18f, 0.72f});
  ui.DrawText(bold, "LAP 2/3", {bar.x + 40 * k, bar.y, 400 * k, bar.height}, big);
  TextStyle right = big;
  right.align = TextAlign::Right;
  ui.DrawText(bold, "P3 / 7", {bar.x + bar.width - 440 * k, bar.y, 400 * k, bar.height}, right);

  // Fuel and tyre wear: a word and a bar each, not colour alone.
  TextStyle label = big;
  label.size = 40 * k;
  const char* names[] = {"FUEL", "TYRES"};
  const float fills[] = {0.62f, 0.28f};
  for (int i = 0; i < 2; ++i) {
    const float y = 200 * k + i * 80 * k;
    ui.DrawText(bold, names[i], {50 * k, y, 200 * k, 60 * k}, label);
    const ScreenRect track{250 * k, y + 12 * k, 420 * k, 36 * k};
    ui.RoundedRect(track, 18 * k, Color{0.08f, 0.1f, 0.18f, 0.6f});
    ImageStyle fill;
    fill.colour = i == 0 ? Color{1.0f, 0.66f, 0.1f, 1} : Color{0.3f, 0.8f, 1.0f, 1};
    fill.cornerRadius = 18 * k;
    fill.fill = FillMethod::Horizontal;
    fill.fillAmount = fills[i];
    ui.Draw(track, fill);
  }
  // Stopwatch: a ring of time left.
  const Vec2 watch(930 * k, 270 * k);
  ui.Circle(watch, 80 * k, Color{0.08f, 0.1f, 0.18f, 0.72f});
  ImageStyle ring;
  ring.colour = Color{1, 1, 1, 1};
  ring.cornerRadius = 66 * k;
  ring.fill = FillMethod::Radial;
  ring.fillAmount = 0.7f;
  ui.Draw({watch.x - 66 * k, watch.y - 66 * k, 132 * k, 132 * k}, ring);
  // Drawn after the ring to cover its middle, leaving a band 14 reference units wide.
  ui.Circle(watch, 52 * k, Color{0.1f, 0.13f, 0.24f, 1});
  TextStyle secs = big;
  secs.size = 44 * k;
  secs.align = TextAlign::Center;
  ui.DrawText(bold, "42", {watch.x - 60 * k, watch.y - 60 * k, 120 * k, 120 * k}, secs);

  const ScreenRect button{290 * k, height - 260 * k, 500 * k, 150 * k};
  ui.RoundedRect({button.x, button.y + 10 * k, button.width, button.height}, 75 * k,
                 Color{0.05f, 0.25f, 0.1f, 0.6f});
  ui.RoundedRect(button, 75 * k, Color{0.15f, 0.62f, 0.27f, 1});
  TextStyle cta = big;
  cta.size = 60 * k;
  cta.align = TextAlign::Center;
  ui.DrawText(bold, "PIT STOP", button, cta);
}

// Smoke is translucent, so it follows the solid meshes, and the interface goes over both.
void RenderFrame(Renderer& renderer, const Scene& scene, int width, int height) {
  renderer.BeginFrame(width, height);
  renderer.BeginCamera(scene.camera);
  for (const auto& [mesh, model] : scene.draws) renderer.Draw(*mesh, model);
  renderer.DrawParticles(scene.smoke);
  DrawUi(renderer.Ui(), *scene.bold, width, height);
  renderer.EndFrame();
}

void BM_RaceSceneFrame(benchmark::State& state) {
  std::unique_ptr<Window> window;
  try {
    WindowOptions options;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    options.msaaSamples = static_cast<int>(state.range(2));
    options.msaaOnSoftwareRenderer = true;  // the cost of multisampling is what is measured
    window = std::make_unique<Window>(options);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  const int w = window->Width(), h = window->Height();
  // Declared after the window, so scene and renderer are destroyed first, while the GL context
  // still exists.
  Renderer renderer;
  Scene scene;
  Build(scene, w, h);
  RenderFrame(renderer, scene, w, h);  // bakes the atlases and uploads them
  window->Present();
  for (auto _ : state) {
    RenderFrame(renderer, scene, w, h);
    // Waits until GL has finished the frame, so the time covers the drawing and not just the
    // queueing of commands.
    glFinish();
    window->Present();
    window->PumpEvents();
  }
  // The sample count the window reports, which may differ from the one asked for.
  state.counters["msaa"] = window->MsaaSamples();
  state.counters["draw_calls"] = renderer.Stats().drawCalls;
  state.counters["culled"] = renderer.Stats().culled;
  state.counters["triangles"] = static_cast<double>(renderer.Stats().triangles);
  if (const char* shot = std::getenv("PITLANE_RENDER_SHOT")) {
    // Drawn again because the back buffer's contents are undefined once a frame has been
    // presented.
    RenderFrame(renderer, scene, w, h);
    Screenshot::Save(shot, w, h);
  }
}
// Window size and multisampling (samples per pixel, 0 for none).
BENCHMARK(BM_RaceSceneFrame)
    ->Args({540, 960, 4})
    ->Args({540, 960, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
