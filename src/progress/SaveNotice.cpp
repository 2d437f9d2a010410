/*
 * Builds a banner from a canvas, a plate and two labels, and shows it while the save system
 * reports a failed save. Create assembles the objects with the banner hidden; Update then polls
 * SaveSystem::LastSaveError and touches the interface only when the text differs from _shown. The
 * helpers above Create place the elements by anchors alone.
 */
#include "progress/SaveNotice.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progress/SaveSystem.h"

namespace {
RectTransform* Rect(GameObject* object, Vec2 anchorMin, Vec2 anchorMax) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  // A zero size delta adds nothing to the box the anchors span, so the element scales with its
  // parent.
  rect->SetSizeDelta(Vec2(0.0f));
  return rect;
}

GameObject* Child(GameObject* parent, const char* name) {
  GameObject* child = GameObject::Create(name);
  child->transform()->SetParent(parent->transform(), false);
  return child;
}

Text* Label(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, int size,
            bool bold) {
  GameObject* object = Child(parent, name);
  Rect(object, anchorMin, anchorMax);
  auto* text = object->AddComponent<Text>();
  text->SetFontSize(size);
  text->SetBold(bold);
  text->SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
  text->SetRaycastTarget(false);
  return text;
}
}  // namespace

SaveNotice* SaveNotice::Create() {
  GameObject* root = GameObject::Create("SaveNotice");
  GameObject::DontDestroyOnLoad(root);
  root->AddComponent<Canvas>()->SetSortingOrder(900);  // over every scene, under a demo's finger
  auto* notice = root->AddComponent<SaveNotice>();

  GameObject* banner = Child(root, "Banner");
  // The top strip, below a phone's status bar and notch.
  Rect(banner, Vec2(0.03f, 0.87f), Vec2(0.97f, 0.965f));
  auto* plate = banner->AddComponent<UIImage>();
  plate->SetImageType(ImageType::Rounded);
  plate->SetCornerRadius(28.0f);
  plate->SetColor(Color{0.65f, 0.08f, 0.06f, 0.92f});
  plate->SetRaycastTarget(false);
  Label(banner, "Title", Vec2(0.0f, 0.5f), Vec2(1.0f, 1.0f), 50, true)
      ->SetText("PROGRESS NOT SAVED");
  notice->_reason = Label(banner, "Reason", Vec2(0.02f, 0.05f), Vec2(0.98f, 0.5f), 36, false);
  // Only the banner child is switched off: the component sits on the root, which stays active so
  // that Update can run and show it.
  banner->SetActive(false);
  notice->_banner = banner;
  return notice;
}

void SaveNotice::Update() {
  const std::string reason = SaveSystem::LastSaveError();
  // Both start empty, so nothing happens until a save fails; a change from one reason to another
  // renews the text too.
  if (reason == _shown) return;
  _shown = reason;
  if (_reason) _reason->SetText(reason);
  if (_banner) _banner->SetActive(!reason.empty());
}
