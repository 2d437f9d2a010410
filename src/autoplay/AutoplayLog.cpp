/*
 * Keeps one running race record and fills it from two sides: event handlers set up in the
 * constructor, and Observe(), which polls the scene, the car and the parts. A track scene opens a
 * record, the finish event stamps it, entering the garage reads the money, and only leaving the
 * garage turns it into JSON, so that purchases fall inside it. Prize, bonus and spending are
 * differences between money readings, so the moment of each reading decides what it counts.
 */
#include "autoplay/AutoplayLog.h"

#include <cmath>
#include <fstream>

#include "core/PitstopEvents.h"
#include "pitstop/CarPartToFix.h"
#include "platform/core/ContentError.h"
#include "platform/core/Debug.h"
#include "platform/persist/PlainFile.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"
#include "race/FinishLine.h"
#include "race/PlaceTracker.h"

namespace {
constexpr int kGarageScene = 5;
// Added once per stop to a race's expected time: two stops add 90 seconds.
constexpr double kStopwatchSeconds = 45.0;  // the pit stop's stopwatch
bool IsTrack(int scene) { return scene >= 1 && scene <= 4; }
double Rounded(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

nlohmann::json Levels() {
  return {{"CarDurability", PlayerStats::CarDurabilityLevel()},
          {"TireDurability", PlayerStats::TireDurabilityLevel()},
          {"GasTankCapacity", PlayerStats::GasTankCapacityLevel()},
          {"PitstopSpeed", PlayerStats::PitstopSpeedLevel()}};
}
}  // namespace

AutoplayLog::AutoplayLog() {
  _finished = FinishLine::RaceFinished.Subscribe([this] {
    // finishedAt is -1 until the first finish event, so a repeated event cannot overwrite the
    // time, money or place.
    if (!_inRace || _race.finishedAt >= 0) return;
    _race.finishedAt = Time::GameTime();
    // The distance driven at the car's own speed: a race whose finish moves (the
    // tutorial's) is judged by what it took.
    if (const CarPlayer* player = FindObjectOfType<CarPlayer>(); player && player->Speed() > 0.0f)
      _race.expectedSeconds =
          Rounded((player->GetPointOnPath() - _race.startPoint) / player->Speed());
    // Money that arrives between this reading and the garage is reported as the prize.
    _race.moneyAtFinish = PlayerStats::MoneyCount();
    const CarPlayer* car = FindObjectOfType<CarPlayer>();
    if (PlaceTracker* places = PlaceTracker::Instance(); places && car)
      _race.place = places->GetPlace(car);
  });
  _pit = CarPlayer::OnPistopSwitched.Subscribe([this](bool on) {
    if (on) {
      _inStop = true;
      _stop = Stop();
      _stopStarted = Time::GameTime();
      _moneyAtStop = PlayerStats::MoneyCount();
      _brokenSeen = 0;
    } else if (_inStop) {
      _inStop = false;
      _stop.seconds = Rounded(Time::GameTime() - _stopStarted);
      _stop.bonus = PlayerStats::MoneyCount() - _moneyAtStop;
      _race.bonus += _stop.bonus;
      _race.stops.push_back(_stop);
    }
  });
  // The flag is kept only if this event comes before the switch-off, which copies _stop into the
  // race.
  _paid = PitstopEvents::PitstopSucceeded.Subscribe([this] { _stop.onTime = true; });
  _allFixed = PitstopEvents::AllPartsFixed.Subscribe([this] {
    // Counts once more now, since the stop may end before the next Observe() and the last fix
    // would be missing from partsFixed.
    ObservePitstop();
    _stop.allFixed = true;
  });
}

AutoplayLog::~AutoplayLog() = default;

void AutoplayLog::Observe() {
  const int scene = SceneManager::ActiveSceneIndex();
  if (scene != _scene) {
    const int left = _scene;
    _scene = scene;
    EnterScene(scene, left);
  }
  if (_inRace) ObserveRace();
  if (_inStop) ObservePitstop();
}

void AutoplayLog::EnterScene(int scene, int left) {
  if (_startBody < 0) _startBody = PlayerStats::CarSkinIndex();
  // This must run before the track branch below, which replaces _race: going from scene 5 to scene
  // 2 first stores the old race, then opens a new one.
  if (left == kGarageScene && _inRace) {
    // Out of the garage: the race and its purchases are complete.
    _done.push_back(_race.Json(RacesDone() + 1, PlayerStats::MoneyCount()));
    // The race is already in _done here, so RacesDone() is its number, at least 1, and 0 stays
    // free to mean no change yet.
    if (!_firstCarChange && PlayerStats::CarSkinIndex() != _startBody)
      _firstCarChange = RacesDone();
    _inRace = false;
  }
  // Ends the prize span and starts the spending span: 500 here and 320 on leaving gives 180 spent.
  if (scene == kGarageScene && _inRace) _race.moneyAtGarage = PlayerStats::MoneyCount();
  if (IsTrack(scene)) {
    // A race left unfinished (the tutorial's restart, say) starts over.
    _race = Race();
    _race.track = scene;
    _race.moneyBefore = PlayerStats::MoneyCount();
    _inRace = true;
  }
}

void AutoplayLog::ObserveRace() {
  const CarPlayer* car = FindObjectOfType<CarPlayer>();
  if (car && _race.finishedAt < 0) {
    // Counts only the change from not hit to hit, so a spin lasting many frames adds one.
    if (car->IsHit() && !_race.wasHit) ++_race.hits;
    _race.wasHit = car->IsHit();
  }
  if (_race.startedAt >= 0) return;
  if (!car || !car->IsStartingRace()) return;
  _race.startedAt = Time::GameTime();
  _race.startPoint = car->GetPointOnPath();
}

// The most parts seen broken at once, and how many of them are fixed now.
void AutoplayLog::ObservePitstop() {
  int broken = 0, parts = 0;
  for (const CarPartToFix* p : FindObjectsOfType<CarPartToFix>()) {
    ++parts;
    if (!p->IsFixed()) ++broken;
  }
  // With no parts loaded, broken is 0 and every part seen broken earlier would count as fixed.
  if (parts == 0) return;
  // Three broken at the peak and one now gives two fixed.
  _brokenSeen = std::max(_brokenSeen, broken);
  _stop.partsFixed = _brokenSeen - broken;
}

// Levels, body and next track are read from PlayerStats at the call, so this has to run as the
// garage is left to describe the state after shopping.
nlohmann::json AutoplayLog::Race::Json(int index, int moneyAfter) const {
  nlohmann::json s = nlohmann::json::array();
  for (const Stop& stop : stops)
    s.push_back({{"seconds", stop.seconds},
                 {"partsFixed", stop.partsFixed},
                 {"allFixed", stop.allFixed},
                 {"onTime", stop.onTime},
                 {"bonus", stop.bonus}});
  // Without a finish moneyAtFinish was never read, so the difference would mean nothing.
  const int prize = finishedAt >= 0 ? moneyAtGarage - moneyAtFinish : 0;
  return {
      {"race", index},
      {"track", track},
      {"place", place},
      {"raceSeconds", finishedAt >= 0 && startedAt >= 0 ? Rounded(finishedAt - startedAt) : -1.0},
      // Driving the distance at the car's speed, and the stopwatch's time for each stop.
      {"expectedSeconds", Rounded(expectedSeconds + kStopwatchSeconds * double(stops.size()))},
      {"pitStops", s},
      {"hits", hits},
      {"moneyBefore", moneyBefore},
      {"prize", prize},
      {"bonus", bonus},
      {"spent", moneyAtGarage - moneyAfter},
      {"moneyAfter", moneyAfter},
      {"bought", bought},
      {"levels", Levels()},
      {"body", PlayerStats::CarSkinIndex()},
      {"finishedRaceCount", PlayerStats::FinishedRaceCount()},
      {"nextTrack", PlayerStats::LastRaceTrackSceneIndex()}};
}

nlohmann::json AutoplayLog::Json() const {
  nlohmann::json places = nlohmann::json::array();
  long prize = 0, bonus = 0, spent = 0;
  for (const nlohmann::json& r : _done) {
    places.push_back(r["place"]);
    prize += r["prize"].get<long>();
    bonus += r["bonus"].get<long>();
    spent += r["spent"].get<long>();
  }
  nlohmann::json totals = {
      {"races", RacesDone()},
      {"places", places},
      {"prize", prize},
      {"bonus", bonus},
      {"spent", spent},
      {"money", PlayerStats::MoneyCount()},
      {"firstCarChangeAfterRace", _firstCarChange ? nlohmann::json(_firstCarChange) : nullptr}};
  return {{"races", _done}, {"totals", totals}};
}

bool AutoplayLog::Write(const std::string& file) const {
  try {
    PlainFile::Replace(file, Json().dump(2) + "\n");
  } catch (const ContentError& e) {
    Debug::LogError(std::string("autoplay report: ") + e.what());
    return false;
  }
  return true;
}
