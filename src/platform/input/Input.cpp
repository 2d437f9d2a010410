/*
 * Turns mouse, touch and key events, fed at any moment, into one steady picture per frame that
 * game code can poll. The pointer feeds only queue; BeginFrame ages the last frame's state, lets
 * scripted devices add events, applies the queue, settles phases into the touch and pointer lists,
 * and passes the pointers to the interface and then to the on-screen controls. All of it works on
 * one shared State. A press and release of one device that arrive together are spread over two
 * frames, so polling code sees both.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>

#include "platform/input/PointerControl.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

bool Pointer::IsMouse() const { return id == Input::kMouseId; }

namespace {

enum class EventKind { MouseButton, MouseMove, Touch, CancelAll };

// The kind decides which fields count: down for MouseButton, id and phase for Touch, position for
// all but CancelAll.
struct QueuedEvent {
  EventKind kind;
  bool down = false;
  int64_t id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0.0f};
};

struct TouchState {
  Touch touch;
  Vec2 previous{0.0f};
  bool mirror = false;   // the same action as a held mouse button
  bool changed = false;  // went down or up this frame: later events wait a frame
};

struct State {
  std::deque<QueuedEvent> queue;
  std::vector<TouchState> touches;
  std::vector<Touch> touchList;
  std::vector<Pointer> pointers;
  bool mouseDown = false, mousePressed = false, mouseReleased = false;
  bool mouseMirror = false;  // the same action as a finger already down
  Vec2 mousePosition{0.0f}, mousePrevious{0.0f};
  // Values in setAxes last until set again or Reset; controlAxes is emptied every BeginFrame and
  // filled anew by the controls.
  std::map<std::string, float> setAxes, controlAxes;
  // Controls and devices are borrowed pointers, so each must be removed before it is destroyed.
  std::vector<PointerControl*> controls;
  std::vector<ScriptedInput*> devices;
  std::vector<Key> keysQueued, keysDown;
};

State& S() {
  static State s;
  return s;
}

// The result points into the touches vector, so adding or erasing a touch invalidates it.
TouchState* FindTouch(int64_t id) {
  for (auto& t : S().touches)
    if (t.touch.fingerId == id) return &t;
  return nullptr;
}

bool AnyRealFingerDown() {
  for (const auto& t : S().touches)
    if (!t.mirror && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled)
      return true;
  return false;
}

// Starts a new frame: lifted fingers go, the rest stand still until an event moves them.
void AgeState() {
  State& s = S();
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                 [](const TouchState& t) {
                                   // A lifted finger stays listed for the whole frame in which it
                                   // lifted, so pollers can see the end, and is dropped only here.
                                   return t.touch.phase == TouchPhase::Ended ||
                                          t.touch.phase == TouchPhase::Canceled;
                                 }),
                  s.touches.end());
  for (auto& t : s.touches) {
    t.touch.phase = TouchPhase::Stationary;
    t.previous = t.touch.position;
    t.changed = false;
  }
  s.mousePressed = s.mouseReleased = false;
  s.mousePrevious = s.mousePosition;
  // Keys queued since the last frame become this frame's presses, and the old ones are cleared, so
  // a key press reads as down for one frame.
  s.keysDown.swap(s.keysQueued);
  s.keysQueued.clear();
}

// Applies one event; false when it must wait for the next frame because the device
// already went down or up this frame (so no press or release is ever lost).
bool Apply(const QueuedEvent& e) {
  State& s = S();
  switch (e.kind) {
    case EventKind::MouseMove:
      // A press (or release) this frame keeps its own position; later moves wait a frame,
      // or a slow frame would lose where a drag began.
      if (s.mousePressed || s.mouseReleased) return false;
      s.mousePosition = e.position;
      return true;
    case EventKind::MouseButton:
      if (s.mousePressed || s.mouseReleased) return false;
      s.mousePosition = e.position;
      if (e.down && !s.mouseDown) {
        s.mouseDown = s.mousePressed = true;
        // Whichever goes down first counts as the real pointer. A mouse press that follows a
        // finger is taken as that finger's copy and kept out of the pointer list.
        s.mouseMirror = AnyRealFingerDown();
      } else if (!e.down && s.mouseDown) {
        s.mouseDown = false;
        s.mouseReleased = true;
      }
      return true;
    case EventKind::Touch: {
      TouchState* t = FindTouch(e.id);
      // Moves after a touch-down wait too, so the Began frame reports the true press point.
      // Several moves in one frame do all apply, and the last position wins.
      if (t && t->changed) return false;
      const bool lifting = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
      if (!t) {
        if (e.phase != TouchPhase::Began) return true;  // a finger we never saw go down
        TouchState n;
        n.touch.fingerId = e.id;
        n.touch.phase = TouchPhase::Began;
        n.touch.position = n.previous = e.position;
        // The reverse case: the mouse was held first, so this finger is the copy. If the mouse is
        // itself a copy of an earlier finger, a second finger is still real.
        n.mirror = s.mouseDown && !s.mouseMirror;
        n.changed = true;
        s.touches.push_back(n);
        return true;
      }
      t->touch.position = e.position;
      if (lifting) {
        t->touch.phase = e.phase;
        // Blocks a reused id until the next frame, when AgeState has erased the lifted finger and
        // a new Began can start afresh.
        t->changed = true;
      }
      return true;
    }
    case EventKind::CancelAll:
      for (auto& t : s.touches) {
        if (t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled) continue;
        t.touch.phase = TouchPhase::Canceled;
        t.changed = true;
      }
      // The mouse has no cancelled state, so cancelling a held button reads as a release.
      if (s.mouseDown) {
        s.mouseDown = false;
        s.mouseReleased = true;
      }
      return true;
  }
  return true;
}

// Takes each queued event once and keeps those that must wait in their original order. For touch 5
// down, touch 5 move, touch 7 down, both presses apply now and only the move is left for the next
// frame.
void ApplyQueue() {
  State& s = S();
  std::deque<QueuedEvent> later;
  // Once one event of a device waits, the rest of that device's events wait behind it.
  bool mouseBlocked = false;
  std::set<int64_t> blockedTouches;
  bool allBlocked = false;
  while (!s.queue.empty()) {
    QueuedEvent e = s.queue.front();
    s.queue.pop_front();
    bool blocked = allBlocked;
    if (e.kind == EventKind::MouseButton || e.kind == EventKind::MouseMove) blocked |= mouseBlocked;
    if (e.kind == EventKind::Touch) blocked |= blockedTouches.count(e.id) > 0;
    // A cancel must not overtake a waiting press, or that press would land after it and stay held.
    // Once the cancel waits, everything behind it waits as well.
    if (e.kind == EventKind::CancelAll) blocked |= mouseBlocked || !blockedTouches.empty();
    if (blocked || !Apply(e)) {
      later.push_back(e);
      if (e.kind == EventKind::Touch)
        blockedTouches.insert(e.id);
      else if (e.kind == EventKind::CancelAll)
        allBlocked = true;
      else
        mouseBlocked = true;
    }
  }
  s.queue = std::move(later);
}

// Builds the lists that pollers read. A finger that went from x 10 to 14 to 17 within the frame
// shows as one Moved with a delta of 7; a new finger has a delta of 0.
void SettlePhases() {
  State& s = S();
  s.touchList.clear();
  s.pointers.clear();
  for (auto& t : s.touches) {
    if (t.touch.phase == TouchPhase::Stationary && t.touch.position != t.previous)
      t.touch.phase = TouchPhase::Moved;
    t.touch.deltaPosition = t.touch.position - t.previous;
    s.touchList.push_back(t.touch);
    // Mirrored touches stay in touchList but not in pointers, so one action is not handled twice.
    if (!t.mirror) s.pointers.push_back({t.touch.fingerId, t.touch.phase, t.touch.position});
  }
  // The release frame is included so that Ended is reported before the mouse leaves the list.
  if ((s.mouseDown || s.mouseReleased) && !s.mouseMirror) {
    TouchPhase phase = TouchPhase::Stationary;
    if (s.mousePressed)
      phase = TouchPhase::Began;
    else if (s.mouseReleased)
      phase = TouchPhase::Ended;
    else if (s.mousePosition != s.mousePrevious)
      phase = TouchPhase::Moved;
    s.pointers.push_back({Input::kMouseId, phase, s.mousePosition});
  }
  // The mirror flag outlives the release by a frame; clearing it sooner would let a copied release
  // through as a real pointer.
  if (!s.mouseDown && !s.mouseReleased) s.mouseMirror = false;
}

void Enqueue(const QueuedEvent& e) { S().queue.push_back(e); }

// Buttons and panels hear each pointer once a frame, the mirrored copies left out.
void ReportToInterface(const std::vector<Pointer>& pointers) {
  for (const Pointer& p : pointers) {
    // Moved and Stationary both go out as Move, so a resting finger is reported too.
    PointerPhase phase = PointerPhase::Move;
    if (p.phase == TouchPhase::Began)
      phase = PointerPhase::Down;
    else if (p.phase == TouchPhase::Ended)
      phase = PointerPhase::Up;
    else if (p.phase == TouchPhase::Canceled)
      phase = PointerPhase::Cancel;
    EventSystem::Pointer(phase, p.position, static_cast<int>(p.id));
  }
}

}  // namespace

Input& Input::Service() {
  static Input service;
  return service;
}

// The order matters: ageing after the queue was applied would wipe the new presses, and controls
// need settled pointers.
void Input::BeginFrame() {
  State& s = S();
  AgeState();
  const auto devices = s.devices;  // a device may stop itself when its script ends
  // Devices feed before ApplyQueue, so their events can take effect in this same frame, behind
  // those already queued.
  for (ScriptedInput* d : devices) d->FeedFrame();
  ApplyQueue();
  SettlePhases();
  ReportToInterface(s.pointers);
  // Cleared just before the controls run, so an axis falls back once its control stops feeding it.
  s.controlAxes.clear();
  // The loop runs over a copy, so controls may be added or removed meanwhile; one added now first
  // runs next frame.
  const auto controls = s.controls;
  for (PointerControl* c : controls) c->ProcessPointers(s.pointers);
}

int Input::TouchCount() { return static_cast<int>(S().touchList.size()); }

Touch Input::GetTouch(int index) {
  const auto& list = S().touchList;
  // An index out of range gives a default Touch rather than failing.
  if (index < 0 || index >= static_cast<int>(list.size())) return Touch{};
  return list[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return S().touchList; }
bool Input::GetMouseButton(int button) { return button == 0 && S().mouseDown; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mousePressed; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouseReleased; }
Vec2 Input::MousePosition() { return S().mousePosition; }
bool Input::GetKeyDown(Key key) {
  const auto& down = S().keysDown;
  return key != Key::Other && std::find(down.begin(), down.end(), key) != down.end();
}
const std::vector<Pointer>& Input::Pointers() { return S().pointers; }

float Input::GetAxis(const std::string& name) {
  const State& s = S();
  float v = 0.0f;
  if (auto it = s.setAxes.find(name); it != s.setAxes.end()) v = it->second;
  if (auto it = s.controlAxes.find(name); it != s.controlAxes.end())
    if (std::fabs(it->second) > std::fabs(v)) v = it->second;
  return v;
}

void Input::SetAxis(const std::string& name, float value) {
  // NaN and infinity are stored as 0, since clamping would not remove a NaN.
  S().setAxes[name] = std::isfinite(value) ? Clamp(value, -1.0f, 1.0f) : 0.0f;
}

void Input::FeedControlAxis(const std::string& name, float value) {
  if (!std::isfinite(value)) value = 0.0f;
  value = Clamp(value, -1.0f, 1.0f);
  float& slot = S().controlAxes[name];
  // When several controls share an axis the largest deflection wins, not the last: 0.4 then -0.6
  // leaves -0.6, and a later 0.6 does not replace it.
  if (std::fabs(value) > std::fabs(slot)) slot = value;
}

Vec2 Input::ScreenSize() { return Canvas::ScreenSize(); }

void Input::FeedMouseButton(bool down, Vec2 position) {
  Enqueue({EventKind::MouseButton, down, 0, TouchPhase::Began, position});
}
void Input::FeedMouseMove(Vec2 position) {
  Enqueue({EventKind::MouseMove, false, 0, TouchPhase::Moved, position});
}
void Input::FeedTouch(int64_t id, TouchPhase phase, Vec2 position) {
  // Standing still is worked out by AgeState and SettlePhases, so it is never queued.
  if (phase == TouchPhase::Stationary) return;
  Enqueue({EventKind::Touch, false, id, phase, position});
}
// Keys skip the event queue and so never wait behind a blocked pointer event.
void Input::FeedKeyDown(Key key) { S().keysQueued.push_back(key); }
void Input::FeedCancelAll() { Enqueue({EventKind::CancelAll, false, 0, TouchPhase::Canceled, {}}); }

// Forgets all input but keeps the registered controls and devices. A finger still on the screen is
// then ignored until it goes down again, because its moves no longer match a known touch.
void Input::Reset() {
  State& s = S();
  s.queue.clear();
  s.touches.clear();
  s.touchList.clear();
  s.pointers.clear();
  s.mouseDown = s.mousePressed = s.mouseReleased = s.mouseMirror = false;
  s.mousePosition = s.mousePrevious = Vec2(0.0f);
  s.setAxes.clear();
  s.controlAxes.clear();
  s.keysQueued.clear();
  s.keysDown.clear();
}

// Adding a control twice has no effect, and controls run in the order they were added.
void Input::AddControl(PointerControl* control) {
  auto& v = S().controls;
  if (std::find(v.begin(), v.end(), control) == v.end()) v.push_back(control);
}
// Removing a control that was not added does nothing.
void Input::RemoveControl(PointerControl* control) {
  auto& v = S().controls;
  v.erase(std::remove(v.begin(), v.end(), control), v.end());
}
// Follows the same rules as AddControl; the order here is also the order in which devices feed
// their events.
void Input::AddDevice(ScriptedInput* device) {
  auto& v = S().devices;
  if (std::find(v.begin(), v.end(), device) == v.end()) v.push_back(device);
}
void Input::RemoveDevice(ScriptedInput* device) {
  auto& v = S().devices;
  v.erase(std::remove(v.begin(), v.end(), device), v.end());
}
