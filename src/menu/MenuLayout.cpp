/*
 * Builds interface pieces on top of one another: Box makes the anchored rectangle, Fill stretches
 * one over its parent, Plate and Words add a picture or text to an object, and LabelledButton
 * combines them all. The helpers keep no state; what they make belongs to the parent's scene.
 */
#include "menu/MenuLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

GameObject* MenuLayout::Box(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position,
                            Vec2 size) {
  GameObject* object = GameObject::Create(name, parent->gameObject()->GetScene());
  object->transform()->SetParent(parent, false);
  auto* rect = object->AddComponent<RectTransform>();
  // With both anchors at one point the rectangle does not stretch with its parent, so the size
  // delta is its whole size.
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return object;
}

GameObject* MenuLayout::Fill(Transform* parent, const std::string& name) {
  GameObject* object = Box(parent, name, Vec2(0.0f), Vec2(0.0f), Vec2(0.0f));
  auto* rect = object->GetComponent<RectTransform>();
  // Anchors at opposite corners with a zero size delta make the rectangle match its parent,
  // whatever the parent's size.
  rect->SetAnchorMax(Vec2(1.0f));
  return object;
}

UIImage* MenuLayout::Plate(GameObject* object, Color color, float cornerRadius) {
  auto* image = object->AddComponent<UIImage>();
  image->SetColor(color);
  image->SetImageType(cornerRadius > 0.0f ? ImageType::Rounded : ImageType::Plain);
  image->SetCornerRadius(cornerRadius);
  return image;
}

Text* MenuLayout::Words(GameObject* object, const std::string& text, int size, Color color) {
  auto* words = object->AddComponent<Text>();
  words->SetText(text);
  words->SetFontSize(size);
  words->SetColor(color);
  words->SetBold(true);
  // The words take no touches, so a press on a label reaches the button under it.
  words->SetRaycastTarget(false);
  return words;
}

Button* MenuLayout::LabelledButton(Transform* parent, const std::string& name, Vec2 position,
                                   Vec2 size, const std::string& label, Color plate, Color text) {
  GameObject* object = Box(parent, name, Vec2(0.5f), position, size);
  // Half the height as radius gives fully round ends: a button 150 high gets a radius of 75 and a
  // label of size 60.
  Plate(object, plate, size.y * 0.5f);
  auto* button = object->AddComponent<Button>();
  Words(Fill(object->transform(), "Label"), label, static_cast<int>(size.y * 0.4f), text);
  return button;
}

// Finds the label by the child name that LabelledButton gives it, so the two must agree. A null
// button or a missing child gives null.
Text* MenuLayout::LabelOf(Button* button) {
  Transform* label = button ? button->transform()->Find("Label") : nullptr;
  return label ? label->gameObject()->GetComponent<Text>() : nullptr;
}
