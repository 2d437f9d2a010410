#pragma once
// The scripted player at the wheel: keeps a finger on the drag area and steers the car
// into a free lane ahead, takes the pit lane when the hint card is in and the gauges say
// the car will not last, and turns the way a prompt asks for. Its style plays the new
// players the tutorial must carry through: one who never steers, one who steers only to
// the right, one who keeps clear of every car, one who takes the pit lane at every chance.
#include <string>

#include "platform/math/Math.h"

class AutoFinger;
class CarPlayer;

class RaceDriver {
 public:
  enum class Style { Normal, NeverSteer, OneWay, Avoid, PitEarly };
  /// The style of a --style name; Normal for any other.
  static Style StyleNamed(const std::string& name);
  void SetStyle(Style style) { _style = style; }
  Style GetStyle() const { return _style; }

  /// Forgets the race: a new one starts with a full car.
  void Reset();
  /// One frame of driving: read the screen, decide, move the finger.
  void Drive(CarPlayer& car, AutoFinger& finger);
  /// A card stopped the race: what it says is remembered (a call into the pit lane).
  void ReadCard();
  /// Lifts the finger (the race paused, finished or handed to the pit stop).
  void LetGo(AutoFinger& finger);

 private:
  struct Gauges {
    float fuel = 1, tires = 1, fire = 1;
    float Lowest() const;
  };
  static Gauges ReadGauges();
  static bool HintCardIn();
  float ChooseLane(const CarPlayer& car) const;
  bool DecidePit(const CarPlayer& car, const Gauges& g);
  void Steer(float towardX, float x, AutoFinger& finger);

  bool _hintWasIn = false;
  bool _pitting = false;      // holding for the pit lane since the hint came in
  bool _toldToPit = false;    // a card asked for the pit lane
  float _lastHintPoint = -1;  // path distance where the hint last came in
  float _lapGuess = -1;       // path units between two hint cards
  float _refillPoint = 0;     // path distance of the last full tank
  float _refillFuel = 1;      // the fuel gauge there
  float _lastFuel = 1;
  float _lane = 0;              // the lane aimed at, local x across the road
  double _laneChosenAt = -1e9;  // game time of the last lane choice
  double _promptSince = -1;     // game time a turn-each-way prompt was first seen
  Style _style = Style::Normal;
};
