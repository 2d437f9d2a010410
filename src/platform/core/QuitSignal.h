#pragma once
// A quit asked for by the system (SIGINT, SIGTERM), as a flag a signal handler may raise.
// Long work on the main thread, such as building a big scene, looks at it and gives up
// with LoadCancelled, so that the game quits promptly rather than at the end of the load.
#include <exception>

class QuitSignal {
 public:
  /// Safe in a signal handler.
  static void Raise();
  static bool Raised();
  /// Back to not raised (tests).
  static void Reset();
};

/// Thrown by a load given up because a quit signal came.
class LoadCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "load given up for a quit signal"; }
};
