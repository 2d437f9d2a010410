#pragma once
// The interface event dispatcher. Pointer reports go to the top-most graphic under
// the pointer that is a raycast target (later in drawing order lies on top); the
// first enabled IPointerHandler on its object or a parent receives down, drag, up,
// and a click when the pointer goes up over the element it went down on.
//
// The input service (or a test) reports every pointer once per frame with
// EventSystem::Pointer; positions are screen pixels from the bottom-left, y up.
// Only the first active, enabled EventSystem of the loaded scenes dispatches.
#include <map>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/PointerEventData.h"

class Graphic;

class EventSystem : public Behaviour {
 public:
  /// The dispatcher in charge, or nullptr when no scene has one.
  static EventSystem* Current();
  /// Reports one pointer: Down when pressed, Move while held, Up when released,
  /// Cancel when lost (no click). Does nothing without a dispatcher.
  static void Pointer(PointerPhase phase, Vec2 screenPos, int pointerId);
  /// The top-most raycast target under a screen point, or nullptr.
  static Graphic* RaycastTop(Vec2 screenPos);
  /// Whether an interface element lies under the screen point.
  static bool IsPointerOverUI(Vec2 screenPos) { return RaycastTop(screenPos) != nullptr; }
  /// True when a press there goes to an interface element that answers it (a button, say),
  /// not merely to a picture or a word drawn there.
  static bool AnswersPointer(Vec2 screenPos);

  /// Whether the pointer is held down (reported Down and not yet Up or Cancel).
  bool IsPointerDown(int pointerId) const { return _pointers.count(pointerId) != 0; }

  void OnDisable() override;

 private:
  struct PointerState {
    Ref<Component> pressed;  // the handler that took the press, if any
    Vec2 pressPosition{0.0f};
    Vec2 lastPosition{0.0f};
  };
  void Dispatch(PointerPhase phase, Vec2 screenPos, int pointerId);
  void Release(int pointerId, Vec2 screenPos, bool click);

  std::map<int, PointerState> _pointers;
};
