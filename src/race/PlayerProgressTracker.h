#pragma once
// The player's share of the race distance (laps times one lap of the track path), each
// frame. It also tells the finish line and the icon strip how long the race is.
#include "core/ICar.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Object.h"
#include "platform/spline/SplinePath.h"
#include "race/AbstractProgressTracker.h"

class FinishLine;
class RacePositionProgressBar;

class PlayerProgressTracker : public AbstractProgressTracker {
 public:
  float Progress() const { return _progress; }
  float PathLength() const { return _pathLength; }

  void Awake() override;
  void Update() override;

  static void Describe(TypeInfo<PlayerProgressTracker>& t);

 private:
  Ref<ICar> _player;  // the player's car
  Ref<SplinePath> _path;
  Ref<FinishLine> _finishLine;
  Ref<RacePositionProgressBar> _raceProgressBar;
  float _progress = 0.0f;    // share of the race distance, not clamped
  float _pathLength = 0.0f;  // path units: laps x one lap
};
