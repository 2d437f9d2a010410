#pragma once
// The player's share of the tutorial race distance. Until the player has been to the pit
// stop the distance grows by a lap each time the player reaches it, so the race cannot
// run out before the lesson is done.
#include "core/ICar.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Object.h"
#include "platform/spline/SplinePath.h"
#include "race/AbstractProgressTracker.h"

class CarPlayer;
class RacePositionProgressBar;
class TutorialFinishLine;

class TutorialPlayerProgressTracker : public AbstractProgressTracker {
 public:
  float Progress() const { return _progress; }
  /// The current race distance in path units.
  float PathLength() const { return _pathLength; }

  void Awake() override;
  void Update() override;

  static void Describe(TypeInfo<TutorialPlayerProgressTracker>& t);

 private:
  void HandOutPathLength();

  Ref<CarPlayer> _player;
  Ref<SplinePath> _path;
  Ref<TutorialFinishLine> _finishLine;
  Ref<RacePositionProgressBar> _raceProgressBar;
  Ref<ICar> _carPlayer;
  float _progress = 0.0f;      // share of the race distance, not clamped
  float _pathLength = 0.0f;    // path units
  float _oneLapLength = 0.0f;  // path units, the step by which the distance grows
};
