#pragma once
// The race screen's laps: "LAP 2/3" from the player's distance along the track, the
// "FINAL LAP" sign for a moment as the last lap begins, and the race clock from the green
// light to the finish, written on the result card ("TIME 2:31.4").
#include <string>

#include "core/ICar.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/spline/SplinePath.h"
#include "platform/ui/Text.h"

class FinishLine;

class LapCounter : public Behaviour {
 public:
  /// The last lap began.
  static inline Event<> FinalLapBegun;

  /// The lap the player drives, 1 to the race's lap count.
  int Lap() const { return _lap; }
  int LapCount() const;
  /// Game seconds since the green light, stopped at the finish (0 before the start).
  float RaceSeconds() const;
  bool IsFinalLapSignShown() const;
  /// Minutes, seconds and tenths: "2:31.4".
  static std::string FormatTime(float seconds);

  /// The lights went green: the clock runs.
  void StartClock();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Describe(TypeInfo<LapCounter>& t);

 private:
  void OnRaceFinished();
  void ShowLap(int lap);

  Ref<ICar> _player;
  Ref<FinishLine> _finishLine;
  Ref<SplinePath> _path;              // one lap of it
  Ref<Text> _lapText;                 // may be absent (the tutorial shows no laps)
  Ref<GameObject> _finalLapSign;      // may be absent
  Ref<Text> _timeText;                // on the result card
  float _lineDistance = 0.0f;         // path units from the path's start to the line
  float _finalLapSignSeconds = 2.5f;  // seconds the sign stays up

  int _lap = 0;
  double _startTime = -1.0;   // game seconds at green, -1: not started
  double _finishTime = -1.0;  // game seconds at the finish, -1: racing
  double _signUntil = -1.0;   // game seconds the sign goes at
  Subscription _finishSub;
};
