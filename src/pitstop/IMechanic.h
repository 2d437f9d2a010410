#pragma once
// What a repairable part needs to know of a body entering its volume: that the body is
// the mechanic (a component implementing this sits on the body's object or above it),
// and which tool he holds.
class ITool;

class IMechanic {
 public:
  virtual ~IMechanic() = default;
  /// The tool in hand, or nullptr when the hands are empty.
  virtual ITool* CurrentTool() const = 0;
};
