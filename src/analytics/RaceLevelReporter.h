#pragma once
// Reports each race as a level through Analytics: start when the lights go green,
// completeRound when the player crosses the finish, fail when the player quits or
// leaves the race unfinished. A race's level is the number of races the player had
// finished in this save when it started (the tutorial race is 0), so a retried race
// keeps its number and a designer reads a funnel: level n started, failed, completed.
// Lives beside Analytics on its object, across scene loads.
#include <utility>
#include <vector>

#include "analytics/LevelState.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class RaceStarter;
class Scene;

class RaceLevelReporter : public Behaviour {
 public:
  bool IsRaceRunning() const { return _isRaceRunning; }
  int LevelID() const { return _levelID; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationQuit() override;

  static void Describe(TypeInfo<RaceLevelReporter>& t);

 private:
  void OnRaceStarted();
  void OnRaceFinished();
  void Report(LevelState state);
  // Finds the race starter of a newly loaded scene; notices a race left unfinished.
  void WatchScenes();

  Ref<RaceStarter> _raceStarter;
  Subscription _started;
  Subscription _finished;
  std::vector<std::pair<const Scene*, int>> _scenes;  // loaded when last looked
  bool _isRaceRunning = false;
  int _levelID = 0;
};
