/*
 * Turns a pointer click or a direct call into the same guarded click, raising the button's own
 * event and then the shared one.
 */
#include "platform/ui/Button.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void Button::Describe(TypeInfo<Button>& t) {
  t.Field("_interactable", &Button::_interactable);
  t.Field("onClick", &Button::onClick);
  t.Method("SetInteractable", &Button::SetInteractable);
}

template struct RegisteredType<Button>;

void Button::Click() {
  // Returning here skips both events, so AnyClicked stays silent too.
  if (!IsActiveAndEnabled() || !_interactable) return;
  onClick.Invoke();
  AnyClicked.Invoke();
}

void Button::OnPointerClick(const PointerEventData& /*data*/) { Click(); }
