#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/EnabledSet.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/ui/Graphic.h"

namespace {
Vec2 s_screenSize{1080.0f, 1920.0f};

// Pre-order walk of one subtree, skipping inactive objects and nested canvases'
// own sorting (a nested canvas draws as part of its parent).
void CollectGraphics(Transform* t, std::vector<Graphic*>& out) {
  GameObject* go = t->gameObject();
  if (!go->IsAlive() || !go->ActiveInHierarchy()) return;
  for (Graphic* g : go->GetComponents<Graphic>())
    if (g->IsAlive() && g->Enabled()) out.push_back(g);
  for (int i = 0; i < t->ChildCount(); ++i) CollectGraphics(t->GetChild(i), out);
}

// Whether a canvas further up draws this one as part of itself.
bool IsNested(const Canvas* c) {
  for (const Transform* p = c->transform()->Parent(); p; p = p->Parent()) {
    const auto* up = p->gameObject()->GetComponent<Canvas>();
    if (up && up->IsAlive() && up->IsActiveAndEnabled()) return true;
  }
  return false;
}

// Where a canvas stands among the others: its scene's place in load order, then the
// sibling indices from its root down (hierarchy order compares as a sequence).
std::vector<int> HierarchyKey(const Canvas* c, const std::vector<Scene*>& scenes) {
  std::vector<int> key;
  for (const Transform* t = c->transform(); t; t = t->Parent()) key.push_back(t->SiblingIndex());
  const auto s = std::find(scenes.begin(), scenes.end(), c->gameObject()->GetScene());
  key.push_back(static_cast<int>(s - scenes.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}
}  // namespace

void Canvas::Describe(TypeInfo<Canvas>& t) {
  t.Field("_referenceResolution", &Canvas::_referenceResolution);
  t.Field("_sortingOrder", &Canvas::_sortingOrder);
}

template struct RegisteredType<Canvas>;

void Canvas::SetScreenSize(int width, int height) {
  // At least one pixel each way, since Size() and RectTransform divide by the scale made from
  // this.
  s_screenSize =
      Vec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
}

Vec2 Canvas::ScreenSize() { return s_screenSize; }

float Canvas::ScaleFactor() const {
  const Vec2 ref = glm::max(_referenceResolution, Vec2(1.0f));
  // The smaller ratio wins: a 1080x960 screen with a 1080x1920 reference gives min(1, 0.5) = 0.5,
  // so the canvas is 2160x1920 units.
  return std::min(s_screenSize.x / ref.x, s_screenSize.y / ref.y);
}

void Canvas::SetReferenceResolution(Vec2 size) {
  _referenceResolution = glm::max(size, Vec2(1.0f));
}

void Canvas::OnEnable() { EnabledSet<Canvas>::Add(this); }
void Canvas::OnDisable() { EnabledSet<Canvas>::Remove(this); }

std::vector<Graphic*> Canvas::DrawOrder() {
  struct Root {
    Canvas* canvas;
    std::vector<int> key;
  };
  std::vector<Root> roots;
  std::vector<Scene*> scenes;
  for (Canvas* c : EnabledSet<Canvas>::All()) {
    if (!c->IsAlive() || IsNested(c)) continue;
    if (scenes.empty()) scenes = SceneRuntime::Get().LoadedScenes();
    roots.push_back({c, HierarchyKey(c, scenes)});
  }
  std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
    if (a.canvas->_sortingOrder != b.canvas->_sortingOrder)
      return a.canvas->_sortingOrder < b.canvas->_sortingOrder;
    return a.key < b.key;
  });
  std::vector<Graphic*> out;
  for (const Root& r : roots) CollectGraphics(r.canvas->transform(), out);
  return out;
}
