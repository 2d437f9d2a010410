#pragma once
// Chooses how the 3D view is drawn from how each frame went, so that the frame rate holds
// on a slow GPU or a phone's full resolution: a ladder of levels from the best picture
// (multisampled, where the renderer may) through full resolution down to half resolution
// per axis. A frame is late when it came a good part of a frame after the one before, or
// when its own work took nearly the whole frame; a few late frames close together step
// down at once (a player sees every missed frame, not a median), and a level is tried
// again only after a long run of light, on-time frames, waiting longer each time it
// failed, so the picture does not flicker between two levels.
#include <array>

class ResolutionScaler {
 public:
  struct Level {
    float scale = 1.0f;  ///< of the frame's size per axis
    int samples = 0;     ///< multisampling, 0 for none
    bool operator==(const Level&) const = default;
  };

  /// `multisample`: whether the top of the ladder draws with 4 samples per pixel (not on
  /// a software rasterizer, where every sample is shaded on the CPU).
  explicit ResolutionScaler(bool multisample);

  /// One frame: the time from the previous frame shown to this one, and the frame's own
  /// work on the main thread up to the hand-over (0 where it is not known), milliseconds.
  void AddFrame(double intervalMs, double workMs = 0.0);
  Level Current() const { return _levels[_index]; }

  static constexpr double kLateMs = 25.0;      ///< an interval above this missed a 60 Hz frame
  static constexpr double kVeryLateMs = 40.0;  ///< ... two or more
  static constexpr double kBusyMs = 15.0;      ///< work above this nearly misses one
  static constexpr double kRoomMs = 11.0;      ///< work below this leaves room for a level up
  static constexpr int kWindow = 30;           ///< the frames judged together
  static constexpr int kLateToStep = 3;        ///< late frames in the window that step down
  static constexpr int kFramesBeforeUp = 240;  ///< light and on time this long before a step up

 private:
  void Step(int by);

  std::array<Level, 6> _levels{};
  int _count = 0;                              // levels in use, best first
  int _index = 0;                              // the level drawn now
  std::array<int, 6> _failures{};              // per level: how often it was left for being slow
  std::array<unsigned char, kWindow> _late{};  // the window's frames: 0 on time, 1 late, 2 very
  int _next = 0;                               // where the next frame goes in the window
  int _settle = 0;                             // frames left unjudged after a change of level
  int _lightFrames = 0;
};
