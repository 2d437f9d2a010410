#include "autoplay/PitstopWalker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "autoplay/AutoFinger.h"
#include "pitstop/CarPartToFix.h"
#include "pitstop/CarPitstop.h"
#include "pitstop/IRepairShelf.h"
#include "pitstop/ITool.h"
#include "pitstop/Stickman.h"
#include "platform/core/Debug.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kArrived = 0.22f;      // world units from a corner that count as passed
constexpr float kInside = 0.35f;       // how far inside a volume the walk ends
constexpr float kNear = 2.0f;          // within this of a spot the walk goes in short steps
constexpr float kStepStrength = 0.5f;  // the stick's deflection for a short step
constexpr double kStandWait = 0.6;     // seconds waited for him to stand before a step
constexpr double kStuck = 12.0;        // seconds without a part fixed: try another part
constexpr float kClearance = 0.45f;    // the mechanic's radius and a little room
constexpr float kCorner = 0.25f;       // corners are passed this much further out
constexpr double kCarStill = 0.4;      // seconds the car stands before the walk begins
const ToolType kTools[] = {ToolType::Tire, ToolType::FireExtinguisher, ToolType::GasHose};

Vec2 Flat(Vec3 v) { return Vec2(v.x, v.z); }

// The middle of an object's trigger volume, where walking in counts.
Vec2 VolumeCentre(const Component* c) {
  const auto* box = c->GetComponent<BoxCollider>();
  return Flat(box ? c->transform()->TransformPoint(box->Center()) : c->transform()->Position());
}

// The trigger volume's footprint, narrowed by `margin` on every side (never past its middle).
bool InVolume(const Component* c, Vec2 p, float margin) {
  const auto* box = c->GetComponent<BoxCollider>();
  if (!box) return glm::length(p - Flat(c->transform()->Position())) <= margin;
  const Vec2 centre = VolumeCentre(c);
  const Vec2 half = glm::max(Vec2(box->Size().x, box->Size().z) * 0.5f - Vec2(margin), Vec2(0.05f));
  return std::fabs(p.x - centre.x) <= half.x && std::fabs(p.y - centre.y) <= half.y;
}

// Where to stand in a place's volume: in it, clear of the other broken parts' volumes
// (standing in two, the mechanic turns to the nearer part), as near its middle as that
// allows. The middle when no such spot exists.
Vec2 Spot(const Component* place, const std::vector<CarPartToFix*>& broken, Vec2 carMin,
          Vec2 carMax) {
  const Vec2 centre = VolumeCentre(place);
  const auto* box = place->GetComponent<BoxCollider>();
  if (!box) return centre;
  const Vec2 half = glm::max(Vec2(box->Size().x, box->Size().z) * 0.5f - Vec2(kInside), Vec2(0.0f));
  Vec2 best = centre;
  float bestDistance = 1e9f;
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i)
    for (int j = 0; j <= kSteps; ++j) {
      const Vec2 p = centre - half + 2.0f * half * Vec2(float(i) / kSteps, float(j) / kSteps);
      if (p.x > carMin.x && p.x < carMax.x && p.y > carMin.y && p.y < carMax.y) continue;
      bool clear = true;
      for (const CarPartToFix* other : broken)
        if (other != place && InVolume(other, p, -kClearance)) clear = false;
      const float d = glm::length(p - centre);
      if (clear && d < bestDistance) {
        bestDistance = d;
        best = p;
      }
    }
  return best;
}

// Whether the segment a-b crosses the box (slab test).
bool Crosses(Vec2 a, Vec2 b, Vec2 lo, Vec2 hi) {
  float t0 = 0.0f, t1 = 1.0f;
  const Vec2 d = b - a;
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(d[i]) < 1e-6f) {
      if (a[i] < lo[i] || a[i] > hi[i]) return false;
      continue;
    }
    float ta = (lo[i] - a[i]) / d[i], tb = (hi[i] - a[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

std::vector<IRepairShelf*> Shelves() {
  std::vector<IRepairShelf*> out;
  ForEachLoadedComponent(false, [&](Component* c) {
    if (auto* s = dynamic_cast<IRepairShelf*>(c)) out.push_back(s);
    return true;
  });
  return out;
}
}  // namespace

void PitstopWalker::Reset() { *this = PitstopWalker(); }

// The next place to be: the part the tool in hand repairs, else the shelf of the tool
// the nearest broken part needs. False when nothing is left to do.
bool PitstopWalker::Goal(const Stickman& mechanic, Vec2& goal, bool& atPart,
                         const Component*& place) {
  const Vec2 me = Flat(mechanic.transform()->Position());
  std::vector<CarPartToFix*> broken;
  for (CarPartToFix* p : FindObjectsOfType<CarPartToFix>())
    if (!p->IsFixed()) broken.push_back(p);
  if (broken.empty()) return false;
  std::sort(broken.begin(), broken.end(), [&](const CarPartToFix* a, const CarPartToFix* b) {
    return glm::length(VolumeCentre(a) - me) < glm::length(VolumeCentre(b) - me);
  });
  // One part at a time, kept until fixed: the nearest changes as he walks. A part that
  // will not get fixed (he cannot reach it, say) is left for the next one for a while.
  const double t = Time::GameTime();
  if (static_cast<int>(broken.size()) != _brokenCount) {
    _brokenCount = static_cast<int>(broken.size());
    _progressAt = t;
  }
  CarPartToFix* target = _target.Get();
  if (target && target->IsFixed()) target = nullptr;
  if (target && !target->IsBeingRepaired() && t - _progressAt > kStuck && broken.size() > 1) {
    std::rotate(broken.begin(), std::find(broken.begin(), broken.end(), target) + 1, broken.end());
    target = nullptr;
    _progressAt = t;
    Debug::LogDebug("autoplay: pit stop stuck at " + _target->gameObject()->Name() +
                    ", another part first");
  }
  const bool holding = mechanic.CurrentTool() != nullptr;
  if (holding && (!target || !target->TryRepair(mechanic.CurrentToolType()))) {
    for (CarPartToFix* p : broken)
      if (p->TryRepair(mechanic.CurrentToolType())) {
        target = p;
        break;
      }
  }
  if (!target) target = broken.front();
  _target = target;
  if (holding && target->TryRepair(mechanic.CurrentToolType())) {
    goal = VolumeCentre(target);
    place = target;
    atPart = true;
    return true;
  }
  for (ToolType kind : kTools) {
    if (!target->TryRepair(kind)) continue;
    for (IRepairShelf* shelf : Shelves()) {
      if (shelf->ToolType() != kind) continue;
      place = dynamic_cast<Component*>(shelf);
      goal = VolumeCentre(place);
      atPart = false;
      return true;
    }
  }
  return false;
}

// Straight to the goal when the car is not in the way, else to the best corner of the
// car's footprint that can be walked to straight.
Vec2 PitstopWalker::NextStep(Vec2 from, Vec2 goal) const {
  if (!_hasCar || !Crosses(from, goal, _carMin, _carMax)) return goal;
  const Vec2 lo = _carMin - Vec2(kCorner), hi = _carMax + Vec2(kCorner);
  const Vec2 corners[] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, lo.y}, {hi.x, hi.y}};
  Vec2 best = goal;
  float bestCost = 1e9f;
  for (Vec2 c : corners) {
    if (glm::length(c - from) < kArrived) continue;
    if (Crosses(from, c, _carMin, _carMax)) continue;
    // Past a corner the rest may need the next one round: counted as twice the way.
    const float rest = glm::length(goal - c) * (Crosses(c, goal, _carMin, _carMax) ? 2.0f : 1.0f);
    const float cost = glm::length(c - from) + rest;
    if (cost < bestCost) {
      bestCost = cost;
      best = c;
    }
  }
  return best;
}

// The stick held toward a world direction: screen up is the car's forward (+z).
void PitstopWalker::Push(Vec2 direction, float strength, AutoFinger& finger) {
  const FloatingJoystick* stick = FindObjectOfType<FloatingJoystick>();
  const Vec2 screen = Canvas::ScreenSize();
  Vec2 centre(screen.x * 0.5f, screen.y * 0.45f);
  if (stick) {
    if (const auto* rect = stick->GetComponent<RectTransform>())
      centre = rect->ScreenRectangle().Center();
  }
  const float reach = (stick ? stick->RadiusPixels() : 0.1f * screen.x) * strength;
  if (!finger.IsDown()) finger.Press(centre);
  const Vec2 held = stick && stick->IsPressed() ? stick->Centre() : centre;
  finger.Move(held + glm::normalize(direction) * reach);
}

void PitstopWalker::Walk(Stickman& mechanic, AutoFinger& finger) {
  // The car drives in first: a player waits until it stands still.
  if (const CarPitstop* car = FindObjectOfType<CarPitstop>()) {
    if (const auto* box = car->GetComponent<BoxCollider>()) {
      const Vec2 c = Flat(car->transform()->TransformPoint(box->Center()));
      const Vec2 half = Vec2(box->Size().x, box->Size().z) * 0.5f + Vec2(kClearance);
      const double t = Time::GameTime();
      if (!_hasCar || glm::length(c - (_carMin + _carMax) * 0.5f) > 0.02f) _carMovedAt = t;
      _carMin = c - half;
      _carMax = c + half;
      _hasCar = true;
      if (t - _carMovedAt < kCarStill) {
        finger.Release();
        return;
      }
    }
  }
  Vec2 goal;
  bool atPart = false;
  const Component* place = nullptr;
  if (!Goal(mechanic, goal, atPart, place) || !place) {
    finger.Release();
    return;
  }
  // Where he will be when the finger's next move arrives: a player leads the walk.
  const Vec2 now = Flat(mechanic.transform()->Position());
  const float dt = Time::DeltaTime();
  const Vec2 velocity = _seen && dt > 0.0f ? (now - _lastSeen) / dt : Vec2(0.0f);
  _lastSeen = now;
  _seen = true;
  const Vec2 me = now + velocity * finger.Reaction();
  // Inside the place's volume he stands still: the tool is taken, the repair starts.
  std::vector<CarPartToFix*> broken;
  for (CarPartToFix* p : FindObjectsOfType<CarPartToFix>())
    if (!p->IsFixed()) broken.push_back(p);
  goal = Spot(place, broken, _carMin, _carMax);
  const bool there = finger.IsDown()
                         ? glm::length(goal - me) < kArrived || glm::length(goal - now) < kArrived
                         : glm::length(goal - now) < kArrived * 2.5f;
  if (Time::GameTime() - _loggedAt > 2.0) {
    _loggedAt = Time::GameTime();
    Debug::LogDebug("autoplay: mechanic at " + std::to_string(now.x) + "," + std::to_string(now.y) +
                    ", to " + place->gameObject()->Name() + (there ? " (there)" : ""));
  }
  if (there) {
    finger.Release();
    return;
  }
  const Vec2 step = NextStep(me, goal);
  const float speed = glm::length(velocity);
  _topSpeed = std::max(_topSpeed, speed);
  if (step != goal || glm::length(goal - me) > kNear) {
    _pulseEnds = -1;
    Push(step - me, 1.4f, finger);
    return;
  }
  // Near the spot: short steps, each from standing, so the finger's lag cannot overshoot.
  const long frame = Time::FrameCount();
  if (_pulseEnds >= 0) {
    if (frame >= _pulseEnds) {
      finger.Release();
      _pulseEnds = -1;
    }
    return;
  }
  if (finger.IsDown()) {
    finger.Release();
    return;
  }
  // From standing; a body pressed against the car may never quite stand still.
  if (_waitSince < 0) _waitSince = Time::GameTime();
  if (!finger.Idle() || (speed > 0.05f && Time::GameTime() - _waitSince < kStandWait)) return;
  _waitSince = -1;
  const float frameSeconds = std::max(Time::DeltaTime(), 1e-3f);
  const float stepSpeed = kStepStrength * std::max(_topSpeed, 1.0f);
  const long frames = std::max(1L, std::lround(glm::length(goal - now) / stepSpeed / frameSeconds));
  Push(goal - now, kStepStrength, finger);
  _pulseEnds = frame + frames;
}
