#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/effects/EffectsSystem.h"
#include "platform/effects/Light.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/host/Host.h"
#include "platform/render/Font.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/RoadRenderer.h"
#include "platform/scene/EnabledSet.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace {
// GPU copies nobody drew for this many frames are freed.
constexpr long kEvictAfterFrames = 300;

// One mesh to draw this frame, whatever the camera.
struct DrawItem {
  // Borrowed from Caches and good for this frame only: Evict() may free the mesh afterwards, and
  // DrawCameras() clears the list before using it again.
  const GpuMesh* mesh = nullptr;
  Mat4 model{1.0f};
  Color tint;
  int layer = 0;
};

// Returns the first enabled component of the given scene, else the first enabled one of another
// scene, else null. The order of the list decides between several.
template <class T>
T* FirstIn(const std::vector<T*>& all, Scene* scene) {
  T* any = nullptr;
  for (T* c : all) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->gameObject()->GetScene() == scene) return c;
    if (!any) any = c;
  }
  return any;
}

std::string SpritePath(const std::string& sprite) {
  // Authors write the file under content/sprites/, with or without that folder.
  const std::string folder = "sprites/";
  // The rfind from position 0 is a starts-with test: "sprites/a.png" and "a.png" both end up as
  // sprites/a.png under the content root.
  const std::string file = sprite.rfind(folder, 0) == 0 ? sprite.substr(folder.size()) : sprite;
  return Runtime::ContentRoot() + "/" + folder + file;
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }
}  // namespace

struct RenderSystem::Caches {
  // The mesh sits behind a pointer, so its address holds while the map grows and draw items point
  // at it.
  struct Shared {
    std::unique_ptr<GpuMesh> mesh;
    long lastUsed = 0;
  };
  struct Road {
    std::uint64_t key = 0;
    std::vector<GpuMesh> chunks;
    long lastUsed = 0;
  };
  std::unordered_map<std::uint64_t, Shared> primitives;  // by geometry key
  std::unordered_map<std::uint64_t, Road> roads;         // by component instance
  std::vector<DrawItem> items;
  std::vector<ParticleQuad> particles;
  long frame = 0;

  const GpuMesh& Primitive(const MeshRenderer& r) {
    // Renderers with equal geometry share one GPU mesh; their colour and transform travel in the
    // draw item instead.
    Shared& s = primitives[r.GeometryKey()];
    if (!s.mesh) s.mesh = std::make_unique<GpuMesh>(r.BuildMesh());
    s.lastUsed = frame;
    return *s.mesh;
  }

  const std::vector<GpuMesh>& RoadChunks(const RoadRenderer& r) {
    Road& road = roads[r.InstanceId()];
    const std::uint64_t key = r.GeometryKey();
    // A road keeps one entry per instance, so a changed key replaces its old chunks rather than
    // leaving them to age out.
    if (road.chunks.empty() || road.key != key) {
      road.chunks.clear();
      for (const Mesh& m : r.BuildChunks()) road.chunks.emplace_back(m);
      road.key = key;
    }
    road.lastUsed = frame;
    return road.chunks;
  }

  // An entry last used in frame 10 survives frame 310 and goes in frame 311, when the difference
  // is 301.
  void Evict() {
    std::erase_if(primitives,
                  [&](const auto& e) { return frame - e.second.lastUsed > kEvictAfterFrames; });
    std::erase_if(roads,
                  [&](const auto& e) { return frame - e.second.lastUsed > kEvictAfterFrames; });
  }
};

RenderSystem& RenderSystem::Service() {
  static RenderSystem service;
  return service;
}

RenderSystem::RenderSystem() : _caches(std::make_unique<Caches>()) {}

RenderSystem::~RenderSystem() {
  // GPU objects can only go while their context lives; a renderer still attached at
  // exit means the context is already gone, so its copies are left to the process end.
  if (_renderer) (void)_caches.release();
}

struct RenderSystem::Fonts {
  Font sans{Font::kSansPath};
  Font bold{Font::kSansBoldPath};
};

void RenderSystem::Attach(Renderer* renderer) {
  _caches = std::make_unique<Caches>();
  _renderer = renderer;
  _drawn = false;
  _prepareStep = 0;
  _atlasesBaked = 0;
  if (!renderer) {
    _fonts = {};
    return;
  }
  // Baking every atlas takes some tens of milliseconds: done on a loading thread while
  // the first frames are shown. Without threads the loading frames bake one each.
  _fonts = Host::Background([] {
    auto fonts = std::make_shared<Fonts>();
    if (Host::HasThreads()) {
      for (int i = 0; i < static_cast<int>(Font::kAtlasSizes.size()); ++i) {
        fonts->sans.Atlas(i);
        fonts->bold.Atlas(i);
      }
    }
    return fonts;
  });
}

const RenderSystem::Fonts& RenderSystem::InterfaceFonts() { return *_fonts.get(); }

// A frame of one kind of the 3D view's draws (0 the sky, 1 a lit mesh, 2 particles; -1
// none, only the view's own target put onto the frame), so that a driver that finishes
// a shader only when it is first drawn with (software GL builds its code then) does so
// now, one kind a frame.
void RenderSystem::PrepareView(int width, int height, int kind) {
  CameraPass pass;
  pass.projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
  pass.clear = kind == 0 ? ClearMode::Sky : ClearMode::DepthOnly;
  pass.fog.mode = FogMode::Linear;
  _renderer->BeginFrame(width, height);
  if (kind >= 0) _renderer->BeginCamera(pass);
  if (kind == 1) {
    Mesh mesh;
    mesh.AddTriangle({-1.0f, -1.0f, -5.0f}, {1.0f, -1.0f, -5.0f}, {0.0f, 1.0f, -5.0f}, Color{});
    _renderer->Draw(GpuMesh(mesh), Mat4(1.0f));
  } else if (kind == 2) {
    const ParticleQuad quad{Vec3(0.0f, 0.0f, -5.0f), 1.0f, 0.0f, Color{}, ParticleShape::SoftDisc};
    _renderer->DrawParticles({&quad, 1});
  }
  _renderer->EndFrame();
}

bool RenderSystem::Prepare(int width, int height, bool scaledView) {
  if (!_renderer) return true;
  enum Step {
    Shaders,
    Target,
    Sky,
    Meshes,
    Particles,
    Interface,
    Text,
    ScaledView,
    Done = ScaledView + 4
  };
  switch (_prepareStep) {
    case Shaders:
      if (_renderer->CompileNext()) ++_prepareStep;
      break;
    case Target:
    case Sky:
    case Meshes:
    case Particles:
      PrepareView(width, height, _prepareStep - Sky);
      ++_prepareStep;
      break;
    case Interface: {
      _renderer->BeginFrame(width, height);
      UiBatch& ui = _renderer->Ui();
      ui.Rect({0.0f, 0.0f, 8.0f, 8.0f}, Color{});
      ui.RoundedRect({0.0f, 0.0f, 8.0f, 8.0f}, 2.0f, Color{});
      _renderer->EndFrame();
      ++_prepareStep;
      break;
    }
    case Text: {
      const Fonts& fonts = InterfaceFonts();
      constexpr int kSizes = static_cast<int>(Font::kAtlasSizes.size());
      if (!Host::HasThreads() && _atlasesBaked < 2 * kSizes) {
        const int i = _atlasesBaked++;
        (i < kSizes ? fonts.sans : fonts.bold).Atlas(i % kSizes);
        break;
      }
      // Text from a glyph atlas once; the others go onto the GPU when first drawn from
      // (a millisecond or two each, their baking done), so the unused ones take no GPU
      // copy.
      _renderer->BeginFrame(width, height);
      TextStyle style;
      style.size = static_cast<float>(Font::kAtlasSizes[0]);
      _renderer->Ui().DrawText(fonts.sans, "A", {0.0f, 0.0f, 64.0f, 32.0f}, style);
      _renderer->EndFrame();
      _prepareStep = scaledView ? ScaledView : Done;
      break;
    }
    case ScaledView:
    case ScaledView + 1:
    case ScaledView + 2:
    case ScaledView + 3: {
      // The same into the 3D view's own target, and that stretched onto the frame. The
      // loading frames go the same way, so the target lasts until the last of these.
      if (_prepareStep == ScaledView) {
        _viewScale = _renderer->SceneScale();
        _viewSamples = _renderer->SceneSamples();
      }
      _renderer->SetSceneTarget(0.5f, 0);
      PrepareView(width, height, _prepareStep - ScaledView - 1);
      if (++_prepareStep == Done) _renderer->SetSceneTarget(_viewScale, _viewSamples);
      break;
    }
    default:
      break;
  }
  // What the frame shows: the colour of a frame without cameras.
  CameraPass loading;
  loading.clear = ClearMode::Colour;
  _renderer->BeginFrame(width, height);
  _renderer->BeginCamera(loading);
  _renderer->EndFrame();
  _drawn = true;
  return _prepareStep >= Done;
}

void RenderSystem::BeginFrame() { _drawn = false; }

void RenderSystem::Render() {
  if (!_renderer) return;
  // Counted up before drawing so that the entries used now carry the current number when Evict()
  // compares them.
  ++_caches->frame;
  const Vec2 screen = Canvas::ScreenSize();
  _renderer->BeginFrame(static_cast<int>(screen.x), static_cast<int>(screen.y));
  DrawCameras();
  DrawInterface();
  _renderer->EndFrame();
  _caches->Evict();
  _drawn = true;
}

void RenderSystem::DrawCameras() {
  Caches& c = *_caches;
  c.items.clear();
  for (MeshRenderer* r : MeshRenderer::All()) {
    if (!r->IsActiveAndEnabled() || r->GetColor().a <= 0.0f) continue;
    c.items.push_back(
        {&c.Primitive(*r), r->LocalToWorld(), r->GetColor(), r->gameObject()->Layer()});
  }
  for (RoadRenderer* r : RoadRenderer::All()) {
    if (!r->IsActiveAndEnabled()) continue;
    for (const GpuMesh& chunk : c.RoadChunks(*r))
      c.items.push_back({&chunk, Mat4(1.0f), Color{}, r->gameObject()->Layer()});
  }

  std::vector<Camera*> cameras;
  for (Camera* cam : Camera::All())
    if (cam->IsActiveAndEnabled()) cameras.push_back(cam);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  if (cameras.empty()) {
    CameraPass nothing;
    nothing.clear = ClearMode::Colour;
    _renderer->BeginCamera(nothing);
    return;
  }
  const std::vector<Light*>& lights = EnabledSet<Light>::All();

  for (Camera* cam : cameras) {
    Scene* scene = cam->gameObject()->GetScene();
    CameraPass pass;
    pass.view = cam->ViewMatrix();
    pass.projection = cam->ProjectionMatrix();
    pass.clear = cam->ClearFlags();
    pass.clearColour = cam->BackgroundColor();
    pass.viewport = cam->Viewport();
    if (const RenderSettings* s = FirstIn(RenderSettings::All(), scene)) {
      pass.sky = s->Sky();
      pass.fog = s->Fog();
      pass.lighting.ambient = s->AmbientColor();
    } else {
      pass.lighting.ambient = RenderSettings().AmbientColor();
    }
    if (const Light* light = FirstIn(lights, scene)) {
      pass.lighting.direction = light->Direction();
      pass.lighting.colour = light->GetColor();
      pass.lighting.intensity = light->Intensity();
    } else {
      pass.lighting.intensity = 0.0f;
    }
    _renderer->BeginCamera(pass);
    for (const DrawItem& item : c.items)
      if (cam->SeesLayer(item.layer)) _renderer->Draw(*item.mesh, item.model, item.tint);

    c.particles.clear();
    for (const ParticleSystem* ps : EffectsSystem::Systems()) {
      if (!ps->IsActiveAndEnabled() || !cam->SeesLayer(ps->gameObject()->Layer())) continue;
      for (const Particle& p : ps->Particles()) {
        ParticleQuad q;
        q.position = ps->WorldPosition(p);
        q.size = p.size;
        q.colour = p.color;
        c.particles.push_back(q);
      }
    }
    _renderer->DrawParticles(c.particles);
  }
}

void RenderSystem::DrawInterface() {
  UiBatch& ui = _renderer->Ui();
  for (Graphic* g : Canvas::DrawOrder()) {
    const RectTransform* rt = g->Rect();
    if (!rt || g->Alpha() <= 0.0f) continue;
    const ScreenRect rect = rt->DrawRect();
    const Canvas* canvas = rt->RootCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const Shadow* shadow = g->GetComponent<Shadow>();
    if (shadow && !shadow->IsActiveAndEnabled()) shadow = nullptr;
    // Shadow offsets are canvas units with y up; the batch wants pixels with y down.
    const Vec2 shadowOffset =
        shadow ? Vec2(shadow->EffectDistance().x, -shadow->EffectDistance().y) * scale : Vec2(0);

    if (const auto* image = dynamic_cast<const UIImage*>(g)) {
      ImageStyle style;
      style.colour = image->GetColor();
      if (!image->Sprite().empty()) style.sprite = &_renderer->Sprite(SpritePath(image->Sprite()));
      switch (image->GetImageType()) {
        case ImageType::Plain:
          break;
        case ImageType::Rounded:
          style.cornerRadius = image->CornerRadius() * scale;
          break;
        case ImageType::Circle:
          style.cornerRadius = std::min(rect.width, rect.height) * 0.5f;
          break;
      }
      style.fill = image->GetFillMethod();
      style.fillAmount = image->FillAmount();
      style.fillFromEnd = image->FillFromEnd();
      if (shadow) {
        ImageStyle under = style;
        under.colour = WithAlpha(shadow->EffectColor(), image->Alpha());
        ScreenRect moved = rect;
        moved.x += shadowOffset.x;
        moved.y += shadowOffset.y;
        ui.Draw(moved, under);
      }
      ui.Draw(rect, style);
    } else if (const auto* text = dynamic_cast<const Text*>(g)) {
      if (text->GetText().empty()) continue;
      TextStyle style;
      style.size = static_cast<float>(text->FontSize()) * scale;
      style.colour = text->GetColor();
      style.align = text->Alignment();
      style.valign = text->VerticalAlignment();
      if (shadow) {
        style.shadow = true;
        style.shadowColour = WithAlpha(shadow->EffectColor(), text->Alpha());
        style.shadowOffset = shadowOffset;
      }
      const Fonts& fonts = InterfaceFonts();
      ui.DrawText(text->Bold() ? fonts.bold : fonts.sans, text->GetText(), rect, style);
    }
  }
}
