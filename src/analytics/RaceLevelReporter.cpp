#include "analytics/RaceLevelReporter.h"

#include "analytics/Analytics.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Find.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "progress/PlayerStats.h"
#include "race/FinishLine.h"
#include "race/RaceStarter.h"

void RaceLevelReporter::Describe(TypeInfo<RaceLevelReporter>&) {}

void RaceLevelReporter::OnEnable() {
  _finished = FinishLine::RaceFinished.Subscribe([this] { OnRaceFinished(); });
  _scenes.clear();  // look again
}

template struct RegisteredType<RaceLevelReporter>;

void RaceLevelReporter::OnDisable() {
  _finished.Reset();
  _started.Reset();
  _raceStarter = nullptr;
}

void RaceLevelReporter::Update() { WatchScenes(); }

void RaceLevelReporter::OnApplicationQuit() {
  if (_isRaceRunning) Report(LevelState::fail);
  _isRaceRunning = false;
}

void RaceLevelReporter::WatchScenes() {
  if (_isRaceRunning && !_raceStarter) {  // its scene went with the race unfinished
    Report(LevelState::fail);
    _isRaceRunning = false;
  }
  if (_raceStarter) return;
  // Searching the scenes only when the loaded set changed keeps this off every frame. A
  // scene is known by its load number: a new one may take an old one's address.
  std::vector<uint64_t> scenes;
  for (int i = 0; i < SceneManager::SceneCount(); ++i)
    if (const Scene* s = SceneManager::GetSceneAt(i)) scenes.push_back(s->LoadNumber());
  if (scenes == _scenes) return;
  _scenes = std::move(scenes);
  RaceStarter* starter = FindObjectOfType<RaceStarter>();
  if (!starter) return;
  _raceStarter = starter;
  _started = starter->RaceStarted.Subscribe([this] { OnRaceStarted(); });
}

void RaceLevelReporter::OnRaceStarted() {
  if (_isRaceRunning) return;
  _isRaceRunning = true;
  // Fixed at the start, so the ending carries the same number even if the count has risen by then.
  _levelID = PlayerStats::FinishedRaceCount();
  Report(LevelState::start);
}

void RaceLevelReporter::OnRaceFinished() {
  if (!_isRaceRunning) return;
  _isRaceRunning = false;
  Report(LevelState::completeRound);
}

void RaceLevelReporter::Report(LevelState state) {
  if (Analytics* analytics = Analytics::Instance()) analytics->LevelEvent(_levelID, state);
}
