#pragma once
// Implemented by behaviours that take pointer events from the EventSystem: the
// object hit (or one of its parents) receives them. Override only what you need.
#include "platform/ui/PointerEventData.h"

class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  /// The pointer went down over this element.
  virtual void OnPointerDown(const PointerEventData& /*data*/) {}
  /// The pointer that went down over this element went up (anywhere).
  virtual void OnPointerUp(const PointerEventData& /*data*/) {}
  /// The pointer went down and up over this element.
  virtual void OnPointerClick(const PointerEventData& /*data*/) {}
  /// The pointer that went down over this element moved while held.
  virtual void OnPointerDrag(const PointerEventData& /*data*/) {}
};
