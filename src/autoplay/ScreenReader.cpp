/*
 * Answers questions about the live interface by scanning its components afresh on each call,
 * keeping nothing between calls. Visibility goes by a rectangle's centre alone, so a half-hidden
 * element counts while its centre is on the screen. PressableButtons also casts a ray at that
 * centre, which leaves out a button covered by something else.
 */
#include "autoplay/ScreenReader.h"

#include <algorithm>
#include <cctype>

#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The button that a press at `p` reaches: the top element there or one of its parents.
bool ReachesButton(Vec2 p, const Button* button) {
  const Graphic* top = EventSystem::RaycastTop(p);
  if (!top) return false;
  // The graphic hit may be a label or icon inside the button, so its ancestors are climbed until
  // the button's own object turns up.
  for (const Transform* t = top->transform(); t; t = t->Parent())
    if (t->gameObject() == button->gameObject()) return true;
  return false;
}
}  // namespace

bool ScreenReader::OnScreen(const RectTransform* rect) {
  if (!rect) return false;
  const Vec2 c = rect->ScreenRectangle().Center();
  const Vec2 screen = Canvas::ScreenSize();
  return c.x >= 0.0f && c.y >= 0.0f && c.x <= screen.x && c.y <= screen.y;
}

bool ScreenReader::Shown(const GameObject* object) {
  return object && object->ActiveInHierarchy() && OnScreen(object->GetComponent<RectTransform>());
}

std::vector<ScreenReader::Pressable> ScreenReader::PressableButtons() {
  std::vector<Pressable> out;
  for (Button* b : FindObjectsOfType<Button>()) {
    if (!b->IsActiveAndEnabled() || !b->Interactable()) continue;
    const auto* rect = b->GetComponent<RectTransform>();
    if (!OnScreen(rect)) continue;
    const Vec2 c = rect->ScreenRectangle().Center();
    if (ReachesButton(c, b)) out.push_back({b, c});
  }
  return out;
}

bool ScreenReader::TextShown(const std::string& words) {
  const std::string wanted = Lower(words);
  for (const Text* t : FindObjectsOfType<Text>())
    if (t->IsActiveAndEnabled() && Shown(t->gameObject()) &&
        Lower(t->GetText()).find(wanted) != std::string::npos)
      return true;
  return false;
}

bool ScreenReader::TopElementCentre(Vec2& centre) {
  // Later entries are drawn over earlier ones, so the walk runs backwards to meet the top-most
  // element first.
  const std::vector<Graphic*> order = Canvas::DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Graphic* g = *it;
    if (!g->RaycastTarget() || !g->Rect()) continue;
    if (!OnScreen(g->Rect())) continue;
    centre = g->Rect()->ScreenRectangle().Center();
    return true;
  }
  return false;
}

int ScreenReader::NumberIn(const std::string& text) {
  int n = -1;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    // The -1 means no digit seen yet, so the first digit starts from 0: "1,250" goes 1, 12, 125,
    // 1250.
    n = (n < 0 ? 0 : n) * 10 + (c - '0');
    // Stopping here keeps the next multiplication by ten within int; a longer number is cut short.
    if (n > 100000000) break;
  }
  return n;
}
