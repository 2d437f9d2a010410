/*
 * Derives the lap from the player's path distance every frame and runs the race clock from two
 * stored game times. StartClock sets the start and the RaceFinished event sets the end, which also
 * stops lap updates. Negative times mean "not set", so each stage is recognised without extra
 * flags.
 */
#include "race/LapCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "race/FinishLine.h"

void LapCounter::Describe(TypeInfo<LapCounter>& t) {
  t.Field("_player", &LapCounter::_player);
  t.Field("_finishLine", &LapCounter::_finishLine);
  t.Field("_path", &LapCounter::_path);
  t.Field("_lapText", &LapCounter::_lapText);
  t.Field("_finalLapSign", &LapCounter::_finalLapSign);
  t.Field("_timeText", &LapCounter::_timeText);
  t.Field("_lineDistance", &LapCounter::_lineDistance);
  t.Field("_finalLapSignSeconds", &LapCounter::_finalLapSignSeconds);
  t.Method("StartClock", &LapCounter::StartClock);
}

template struct RegisteredType<LapCounter>;

int LapCounter::LapCount() const { return _finishLine ? _finishLine->LapCount() : 1; }

float LapCounter::RaceSeconds() const {
  // A race that has not started reads 0; after the finish the stored end replaces the current
  // time, so the result no longer grows.
  if (_startTime < 0) return 0.0f;
  const double end = _finishTime >= 0 ? _finishTime : Time::GameTime();
  return static_cast<float>(std::max(0.0, end - _startTime));
}

bool LapCounter::IsFinalLapSignShown() const {
  return _finalLapSign && _finalLapSign->ActiveSelf();
}

std::string LapCounter::FormatTime(float seconds) {
  // Rounding to whole tenths comes before the split, so 59.96 becomes 600 tenths and prints
  // "1:00.0", not "0:60.0". 151.4 gives 1514: 2 minutes, 31 seconds, 4 tenths.
  const long tenths = std::lround(std::max(0.0f, seconds) * 10.0f);
  char out[32];
  std::snprintf(out, sizeof out, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
  return out;
}

void LapCounter::StartClock() {
  // A repeated call keeps the first start time.
  if (_startTime < 0) _startTime = Time::GameTime();
}

void LapCounter::OnEnable() {
  _finishSub = FinishLine::RaceFinished.Subscribe([this] { OnRaceFinished(); });
}

void LapCounter::OnDisable() { _finishSub.Reset(); }

// A lap begins each time the car passes the line: the grid may stand on either side of
// it, so the laps count from the line, not from the path's start.
void LapCounter::Update() {
  const float lapLength = _path ? _path->Length() : 0.0f;
  if (_player && lapLength > 0.0f && _finishTime < 0) {
    const float driven = _player->GetPointOnPath() - _lineDistance;
    // With a lap of 400 and the line at 50, distance 30 gives lap 0, raised to 1, and 450 gives
    // lap 2. The upper bound holds the last lap past the end; it must be at least 1 for the clamp
    // to be valid.
    const int lap = std::clamp(static_cast<int>(std::floor(driven / lapLength)) + 1, 1, LapCount());
    if (lap != _lap) ShowLap(lap);
  }
  if (_signUntil >= 0 && Time::GameTime() >= _signUntil) {
    _signUntil = -1.0;
    if (_finalLapSign) _finalLapSign->SetActive(false);
  }
}

void LapCounter::ShowLap(int lap) {
  // Tested before _lap is overwritten: the first display (from 0) and a one-lap race announce no
  // final lap.
  const bool finalLapBegins = _lap > 0 && lap == LapCount() && lap > 1;
  _lap = lap;
  if (_lapText) _lapText->SetText("LAP " + std::to_string(lap) + "/" + std::to_string(LapCount()));
  if (!finalLapBegins) return;
  if (_finalLapSign) {
    _finalLapSign->SetActive(true);
    _signUntil = Time::GameTime() + _finalLapSignSeconds;
  }
  FinalLapBegun.Invoke();
}

void LapCounter::OnRaceFinished() {
  if (_finishTime >= 0) return;
  // Stored before the text is written, because RaceSeconds reads it.
  _finishTime = Time::GameTime();
  _signUntil = -1.0;
  if (_finalLapSign) _finalLapSign->SetActive(false);
  if (_timeText) _timeText->SetText("TIME " + FormatTime(RaceSeconds()));
}
