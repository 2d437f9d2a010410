#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/effects/EffectsSystem.h"
#include "platform/effects/Light.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/Font.h"
#include "platform/render/GpuMesh.h"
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
  const GpuMesh* mesh = nullptr;
  Mat4 model{1.0f};
  Color tint;
  int layer = 0;
};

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
  const std::string file = sprite.rfind(folder, 0) == 0 ? sprite.substr(folder.size()) : sprite;
  return Runtime::ContentRoot() + "/" + folder + file;
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }
}  // namespace

struct RenderSystem::Caches {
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
    Shared& s = primitives[r.GeometryKey()];
    if (!s.mesh) s.mesh = std::make_unique<GpuMesh>(r.BuildMesh());
    s.lastUsed = frame;
    return *s.mesh;
  }

  const std::vector<GpuMesh>& RoadChunks(const RoadRenderer& r) {
    Road& road = roads[r.InstanceId()];
    const std::uint64_t key = r.GeometryKey();
    if (road.chunks.empty() || road.key != key) {
      road.chunks.clear();
      for (const Mesh& m : r.BuildChunks()) road.chunks.emplace_back(m);
      road.key = key;
    }
    road.lastUsed = frame;
    return road.chunks;
  }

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

void RenderSystem::Attach(Renderer* renderer) {
  _caches = std::make_unique<Caches>();
  _renderer = renderer;
  _drawn = false;
  if (!renderer) {
    _sans.reset();
    _sansBold.reset();
    return;
  }
  _sans = std::make_unique<Font>(Font::kSansPath);
  _sansBold = std::make_unique<Font>(Font::kSansBoldPath);
}

void RenderSystem::BeginFrame() { _drawn = false; }

void RenderSystem::Render() {
  if (!_renderer) return;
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
      ui.DrawText(text->Bold() ? *_sansBold : *_sans, text->GetText(), rect, style);
    }
  }
}
