#pragma once
// The social-platform service. Ours shares nothing: starting it only says so in the log.
class SocialPlatformService {
 public:
  /// Starts the service (once); later calls do nothing.
  static void Initialize();
  static bool IsInitialized();
  /// Back to program start (tests).
  static void Reset();
};
