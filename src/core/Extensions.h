#pragma once
// Small shared helpers for scene objects.
class Rigidbody;

class Extensions {
 public:
  /// A car body's normal constraints: free along world X and about Y, locked otherwise.
  static void SetConstraints(Rigidbody* rigidbody);
};
