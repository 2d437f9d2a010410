#include "autoplay/RaceDriver.h"

#include <algorithm>
#include <cmath>

#include "autoplay/AutoFinger.h"
#include "autoplay/ScreenReader.h"
#include "core/ICar.h"
#include "pitstop/FireExtinguisherProgressBar.h"
#include "pitstop/GasAmountProgressBar.h"
#include "pitstop/PitstopExitButton.h"
#include "pitstop/TireIntegrityProgressBar.h"
#include "platform/core/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "player/CarPlayer.h"
#include "race/FinishLine.h"

namespace {
constexpr float kLookAhead = 32.0f;  // path units ahead that are watched
constexpr float kCarWidth = 3.4f;    // lateral distance that still touches
constexpr float kLaneEdge = 8.0f;    // lanes chosen within ±this, road units
constexpr float kLaneStep = 1.0f;
constexpr double kLaneRethink = 0.25;   // seconds between lane choices
constexpr float kSteerGain = 0.22f;     // deflection per road unit off the lane
constexpr float kFullDrag = 0.25f;      // drag of full deflection, share of screen width
constexpr float kFingerHeight = 0.25f;  // where the finger rests, share of screen height
constexpr float kFuelReserve = 0.15f;   // below this the car crawls soon
constexpr float kWornOut = 0.5f;        // a gauge this low is worth a stop anyway
constexpr int kLapsGuess = 3;           // a race's laps, until two hint cards are seen

float FillOf(const Component* bar) {
  if (!bar || !bar->gameObject()->ActiveInHierarchy()) return 1.0f;
  const auto* image = bar->GetComponent<UIImage>();
  return image ? image->FillAmount() : 1.0f;
}

// The car's body, where it is seen on the road: the rigid body's object when it has one.
Vec3 BodyPosition(const ICar* car) {
  const auto* c = dynamic_cast<const Component*>(car);
  if (!c) return Vec3(0.0f);
  const Rigidbody* body = c->GetComponentInChildren<Rigidbody>(true);
  return body ? body->transform()->Position() : c->transform()->Position();
}
}  // namespace

float RaceDriver::Gauges::Lowest() const { return std::min({fuel, tires, fire}); }

RaceDriver::Style RaceDriver::StyleNamed(const std::string& name) {
  if (name == "never-steer") return Style::NeverSteer;
  if (name == "one-way") return Style::OneWay;
  if (name == "avoid") return Style::Avoid;
  if (name == "pit-early") return Style::PitEarly;
  return Style::Normal;
}

// A new race; the style stays.
void RaceDriver::Reset() {
  const Style style = _style;
  *this = RaceDriver();
  _style = style;
}

RaceDriver::Gauges RaceDriver::ReadGauges() {
  Gauges g;
  g.fuel = FillOf(FindObjectOfType<GasAmountProgressBar>());
  g.tires = FillOf(FindObjectOfType<TireIntegrityProgressBar>());
  g.fire = FillOf(FindObjectOfType<FireExtinguisherProgressBar>());
  return g;
}

bool RaceDriver::HintCardIn() {
  const auto* hint = FindObjectOfType<PitstopExitButton>();
  return hint && ScreenReader::Shown(hint->gameObject());
}

// The lane with the most room among the cars ahead, staying near the lane now held.
float RaceDriver::ChooseLane(const CarPlayer& car) const {
  const Transform* road = car.transform();
  const float x = car.Body() ? car.Body()->LocalPosition().x : 0.0f;
  struct Seen {
    float x, ahead;
  };
  std::vector<Seen> ahead;
  // Keeping clear of every car: a wider berth, and an eye on the cars alongside and
  // just behind as well.
  const bool wary = _style == Style::Avoid;
  const float behind = wary ? -12.0f : -4.0f;
  const float width = wary ? kCarWidth + 2.0f : kCarWidth;
  for (const ICar* other : FindObjectsOfType<ICar>()) {
    if (other == static_cast<const ICar*>(&car) || other->IsOnPitstop()) continue;
    const Vec3 p = road->InverseTransformPoint(BodyPosition(other));
    if (p.z > behind && p.z < kLookAhead) ahead.push_back({p.x, std::max(p.z, 0.0f)});
  }
  float best = _lane, bestCost = 1e9f;
  for (float lane = -kLaneEdge; lane <= kLaneEdge + 1e-3f; lane += kLaneStep) {
    if (_style == Style::OneWay && lane < x - 0.5f) continue;  // never back to the left
    float cost = 0.04f * std::fabs(lane - _lane) + 0.02f * std::fabs(lane);
    for (const Seen& s : ahead) {
      const float near = 1.0f - std::clamp(s.ahead / kLookAhead, 0.0f, 1.0f);
      const float gap = std::fabs(lane - s.x);
      if (gap < width) cost += (width - gap) * (wary ? 20.0f : 1.0f + 4.0f * near);
      // A car close beside the way over blocks the move there.
      if (s.ahead < 6.0f && std::min(x, lane) - 1.0f < s.x && s.x < std::max(x, lane) + 1.0f)
        cost += 3.0f;
    }
    if (cost < bestCost) {
      bestCost = cost;
      best = lane;
    }
  }
  return best;
}

// Decided once as the hint card slides in: a stop is taken when the fuel would not
// reach the next pass of the pit lane, or a gauge is low, unless the finish is nearer.
bool RaceDriver::DecidePit(const CarPlayer& car, const Gauges& g) {
  const float at = car.GetPointOnPath();
  const float race = FinishLine::Instance() ? FinishLine::Instance()->PathLength() : 0.0f;
  if (_lastHintPoint >= 0.0f && at - _lastHintPoint > 50.0f) _lapGuess = at - _lastHintPoint;
  _lastHintPoint = at;
  const float lap = _lapGuess > 0.0f ? _lapGuess : race / kLapsGuess;
  const float driven = std::max(at - _refillPoint, 1.0f);
  const float perUnit = std::max(_refillFuel - g.fuel, 0.0f) / driven;
  const float remaining = std::max(race - at, 0.0f);
  if (g.fuel - perUnit * remaining > kFuelReserve && std::min(g.tires, g.fire) > 0.25f)
    return false;  // it makes the finish
  if (g.fuel - perUnit * lap < kFuelReserve) return true;
  return g.Lowest() <= kWornOut;
}

void RaceDriver::Steer(float towardX, float x, AutoFinger& finger) {
  const Vec2 screen = Canvas::ScreenSize();
  const Vec2 rest(screen.x * 0.5f, screen.y * kFingerHeight);
  if (!finger.IsDown()) finger.Press(rest);
  float deflection = std::clamp((towardX - x) * kSteerGain, -1.0f, 1.0f);
  if (_style == Style::OneWay) deflection = std::max(deflection, 0.0f);
  const Vec2 to(rest.x + deflection * kFullDrag * screen.x, rest.y);
  if (std::fabs(to.x - finger.Position().x) >= 2.0f) finger.Move(to);
}

void RaceDriver::LetGo(AutoFinger& finger) { finger.Release(); }

void RaceDriver::ReadCard() {
  if (ScreenReader::TextShown("pit lane")) _toldToPit = true;
}

void RaceDriver::Drive(CarPlayer& car, AutoFinger& finger) {
  if (!car.Body() || car.IsOnPitstop() || _style == Style::NeverSteer) {
    LetGo(finger);
    return;
  }
  const float x = car.Body()->LocalPosition().x;
  const Gauges g = ReadGauges();
  if (g.fuel > _lastFuel + 0.2f) {  // back from the pit stop with a full tank
    _refillPoint = car.GetPointOnPath();
    _refillFuel = g.fuel;
    _pitting = false;
    _toldToPit = false;
  }
  _lastFuel = g.fuel;
  ReadCard();

  const bool hintIn = HintCardIn();
  if (hintIn && !_hintWasIn) {
    _pitting = DecidePit(car, g) || _toldToPit || _style == Style::PitEarly;
    Debug::LogDebug("autoplay: hint card in at " + std::to_string(int(car.GetPointOnPath())) +
                    ", fuel " + std::to_string(g.fuel) + ", tires " + std::to_string(g.tires) +
                    ", fire " + std::to_string(g.fire) + (_pitting ? ": pit" : ": drive on"));
  }
  if (!hintIn) _pitting = false;
  if (hintIn && _toldToPit) _pitting = true;  // told while the card was in
  _hintWasIn = hintIn;
  if (_pitting) {
    Steer(-30.0f, x, finger);  // hard over into the lane
    return;
  }

  // A prompt to steer each way: a turn to the left, then to the right, while it shows;
  // the side it still asks for once one is done. A player in a hurry for the pits does
  // not read it.
  const double now = Time::GameTime();
  if (_style != Style::PitEarly) {
    if (ScreenReader::TextShown("left and right")) {
      if (_promptSince < 0) _promptSince = now;
      const bool left = std::fmod(now - _promptSince, 2.4) < 1.2;
      Steer(left ? -6.0f : 6.0f, x, finger);
      return;
    }
    if (ScreenReader::TextShown("now drag left") || ScreenReader::TextShown("now drag right")) {
      Steer(ScreenReader::TextShown("now drag left") ? x - 6.0f : x + 6.0f, x, finger);
      return;
    }
  }
  _promptSince = -1;

  if (now - _laneChosenAt >= kLaneRethink) {
    _lane = ChooseLane(car);
    _laneChosenAt = now;
  }
  Steer(_lane, x, finger);
}
