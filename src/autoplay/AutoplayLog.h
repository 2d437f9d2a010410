#pragma once
// The scripted player's account of its races, for tests and for tuning prizes and
// prices: per race the track, place, race time, pit stops, prize, bonus, purchases,
// money, levels and car body after the garage, and the totals. It only watches (events,
// the money and the scene), and holds game-clock times only, so a seeded run with a
// fixed frame time gives the same bytes.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Event.h"

class AutoplayLog {
 public:
  AutoplayLog();
  ~AutoplayLog();
  AutoplayLog(const AutoplayLog&) = delete;
  AutoplayLog& operator=(const AutoplayLog&) = delete;

  /// Once a frame: notices scenes coming and going and the pit stop's parts.
  void Observe();
  /// The scripted player bought a level of this skill.
  void Bought(const std::string& skill) { _race.bought.push_back(skill); }
  /// Races finished and left through the garage.
  int RacesDone() const { return static_cast<int>(_done.size()); }
  nlohmann::json Json() const;
  /// Writes Json(); false (logged) when the file cannot be written.
  bool Write(const std::string& file) const;

 private:
  struct Stop {
    double seconds = 0;
    int partsFixed = 0;
    bool allFixed = false;
    bool onTime = false;
    int bonus = 0;
  };
  struct Race {
    int track = 0;
    int place = 0;
    double startedAt = -1, finishedAt = -1;
    double expectedSeconds = 0;  // driving the distance at the car's speed
    float startPoint = 0;        // path distance at the start
    int moneyBefore = 0, moneyAtFinish = 0, moneyAtGarage = 0;
    int bonus = 0;
    int hits = 0;  // times the player's car was knocked into a spin
    bool wasHit = false;
    std::vector<Stop> stops;
    std::vector<std::string> bought;
    nlohmann::json Json(int index, int moneyAfter) const;
  };
  void EnterScene(int scene, int left);
  void ObserveRace();
  void ObservePitstop();

  Race _race;
  bool _inRace = false;
  bool _inStop = false;
  Stop _stop;
  double _stopStarted = 0;
  int _moneyAtStop = 0;
  int _brokenSeen = 0;
  int _scene = -1;
  std::vector<nlohmann::json> _done;
  int _firstCarChange = 0;  // the race after which the body first changed; 0: not yet
  int _startBody = -1;
  Subscription _finished, _pit, _paid, _allFixed;
};
