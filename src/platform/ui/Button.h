#pragma once
// A pressable control: raises onClick once per click while interactable. Needs a
// graphic (usually an Image) on its object or a child for the pointer to hit.
#include "platform/content/SceneEvent.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/IPointerHandler.h"

class Button : public Behaviour, public IPointerHandler {
 public:
  static void Describe(TypeInfo<Button>& t);

  /// A non-interactable button swallows clicks without raising onClick.
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  /// Raises onClick as a click would (when active, enabled and interactable).
  void Click();
  /// Any button's click, after its own onClick (the interface's click sound).
  static inline Event<> AnyClicked;

  void OnPointerClick(const PointerEventData& data) override;

  SceneEvent<> onClick;

 private:
  bool _interactable = true;
};
