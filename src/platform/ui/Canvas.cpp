#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/content/TypeInfo.h"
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

void CollectRootCanvases(Transform* t, std::vector<Canvas*>& out) {
  GameObject* go = t->gameObject();
  if (!go->IsAlive() || !go->ActiveInHierarchy()) return;
  if (auto* c = go->GetComponent<Canvas>(); c && c->IsAlive() && c->Enabled()) {
    out.push_back(c);
    return;
  }
  for (int i = 0; i < t->ChildCount(); ++i) CollectRootCanvases(t->GetChild(i), out);
}
}  // namespace

void Canvas::Describe(TypeInfo<Canvas>& t) {
  t.Field("_referenceResolution", &Canvas::_referenceResolution);
  t.Field("_sortingOrder", &Canvas::_sortingOrder);
}

void Canvas::SetScreenSize(int width, int height) {
  s_screenSize =
      Vec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
}

Vec2 Canvas::ScreenSize() { return s_screenSize; }

float Canvas::ScaleFactor() const {
  const Vec2 ref = glm::max(_referenceResolution, Vec2(1.0f));
  return std::min(s_screenSize.x / ref.x, s_screenSize.y / ref.y);
}

void Canvas::SetReferenceResolution(Vec2 size) {
  _referenceResolution = glm::max(size, Vec2(1.0f));
}

std::vector<Graphic*> Canvas::DrawOrder() {
  std::vector<Canvas*> canvases;
  for (Scene* s : SceneRuntime::Get().LoadedScenes())
    for (GameObject* root : s->RootObjects()) CollectRootCanvases(root->transform(), canvases);
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->_sortingOrder < b->_sortingOrder;
  });
  std::vector<Graphic*> out;
  for (Canvas* c : canvases) CollectGraphics(c->transform(), out);
  return out;
}
