#pragma once
// A tool that knows the shelf it came from and can put itself back there.
class IRepairShelf;

class IShelfTool {
 public:
  virtual ~IShelfTool() = default;
  /// The shelf it came from, or nullptr.
  virtual IRepairShelf* Shelf() const = 0;
  virtual void SetShelf(IRepairShelf* shelf) = 0;
  virtual void ReturnToShelf() = 0;
};
