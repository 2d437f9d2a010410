#pragma once
// A tool that hangs from the mechanic's hand.
#include "platform/scene/Transform.h"

class IHandleTool {
 public:
  virtual ~IHandleTool() = default;
  /// The hand anchor it hangs from, or nullptr.
  virtual Transform* Handle() const = 0;
  virtual void SetHandle(Transform* handle) = 0;
};

/// Hangs `tool` from `hand`: a child of it, at its position and rotation.
inline void HangFromHand(Transform* tool, Transform* hand) {
  tool->SetParent(hand);
  tool->SetPosition(hand->Position());
  tool->SetRotation(hand->Rotation());
}
