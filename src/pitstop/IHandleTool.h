#pragma once
// A tool that hangs from the mechanic's hand.
class Transform;

class IHandleTool {
 public:
  virtual ~IHandleTool() = default;
  /// The hand anchor it hangs from, or nullptr.
  virtual Transform* Handle() const = 0;
  virtual void SetHandle(Transform* handle) = 0;
};
