#pragma once
// Frame and game clocks. The runtime advances them; everyone else reads them.

class Time {
 public:
  static float DeltaTime();          ///< Duration of the last frame in seconds, scaled.
  static float UnscaledDeltaTime();  ///< Duration of the last frame in seconds, real.
  static float FixedDeltaTime();     ///< The physics step, 0.02 s.
  static double GameTime();          ///< Scaled seconds since start.
  static double RealTime();          ///< Unscaled seconds since start.
  static float TimeScale();
  static void SetTimeScale(float scale);  ///< Negative scales read as 0.
  /// The player's pause: game time stands still whatever the scale, which a card may set
  /// and clear meanwhile; the real clock runs on.
  static void SetPaused(bool paused);
  static bool Paused();
  /// What real-time tweens, animations and particles advance by: the real frame, which
  /// plays on through a card, and 0 while paused.
  static float UnpausedDeltaTime();
  static long FrameCount();   ///< Frames completed since start.
  static bool InFixedStep();  ///< True while fixed-step hooks run.

  /// Runtime side: start a frame that lasted `realSeconds`.
  static void BeginFrame(float realSeconds);
  /// Runtime side: enter or leave the fixed step (DeltaTime reads the step inside).
  static void SetInFixedStep(bool inside);
  static void EndFrame();
  /// Back to time zero and scale 1 (a new run, or a test).
  static void Reset();
};
