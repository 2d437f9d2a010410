#pragma once
// Chooses how the 3D view is drawn from the measured time between frames, so that the
// frame rate holds on a slow GPU or a phone's full resolution: a ladder of levels from
// the best picture (multisampled, where the renderer may) through full resolution down
// to half resolution per axis. A level is left when the frames come slowly and tried
// again only after the frames have come on time for a while, waiting longer each time
// it failed, so the picture does not flicker between two levels.
#include <vector>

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

  /// The time from the previous frame shown to this one, in milliseconds.
  void AddFrame(double intervalMs);
  Level Current() const { return _levels[_index]; }

  static constexpr int kWindow = 30;           ///< frames judged together
  static constexpr double kSlowMs = 20.0;      ///< a median above this steps down
  static constexpr double kVerySlowMs = 40.0;  ///< ... two steps
  static constexpr double kOnTimeMs = 17.5;    ///< a median below this counts as on time
  static constexpr int kFramesBeforeUp = 240;  ///< on time this long before a step up

 private:
  std::vector<Level> _levels;  // best first
  std::vector<int> _failures;  // per level: how often it was left for being slow
  int _index = 0;
  std::vector<double> _window;
  int _onTimeFrames = 0;
};
