#pragma once
// The input service: touches, the primary mouse button, on-screen pointers and named
// virtual axes, latched once per frame. Devices (the window, ScriptedInput) feed events
// at any time; they queue and take effect at the start of the next frame, when the
// pointers also go to the interface event dispatcher and the on-screen controls.
// Positions are screen pixels from the bottom-left corner, y up (as the interface
// uses them); the window turns its own coordinates round before feeding them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Runtime.h"

class PointerControl;
class ScriptedInput;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// The keyboard keys the game answers (a desktop's pause keys); the rest read as Other.
enum class Key { Other, Escape, P };

/// One finger on the screen this frame.
struct Touch {
  int64_t fingerId = 0;
  TouchPhase phase = TouchPhase::Canceled;
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};  ///< pixels moved since the previous frame
};

/// One pointer action for on-screen controls: a finger or the mouse button, never both
/// for the same action.
struct Pointer {
  int64_t id = 0;  ///< the finger id, or Input::kMouseId
  TouchPhase phase = TouchPhase::Canceled;
  Vec2 position{0.0f};
  bool IsMouse() const;
};

class Input : public RuntimeSystem {
 public:
  static constexpr int64_t kMouseId = -1;

  /// The service object the runtime calls; add it before every other system.
  static Input& Service();
  /// Applies the queued events, reports the pointers to the interface, then lets the
  /// on-screen controls set their axes.
  void BeginFrame() override;

  /// Touches of this frame, in the order the fingers went down.
  static int TouchCount();
  /// The touch at `index`; a Canceled touch at (0, 0) when out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();
  /// Primary button (0) held this frame; other buttons read false.
  static bool GetMouseButton(int button);
  /// Primary button went down this frame.
  static bool GetMouseButtonDown(int button);
  /// Primary button went up this frame.
  static bool GetMouseButtonUp(int button);
  static Vec2 MousePosition();
  /// The key went down since the previous frame.
  static bool GetKeyDown(Key key);
  /// Finger and mouse actions of this frame with the mirrored copies left out.
  static const std::vector<Pointer>& Pointers();

  /// A named virtual axis in -1..1 (0 when nothing feeds it).
  static float GetAxis(const std::string& name);
  /// Sets an axis from code; on-screen controls feeding the same axis win when larger.
  static void SetAxis(const std::string& name, float value);
  /// Controls call this while the frame is latched; the largest magnitude wins.
  static void FeedControlAxis(const std::string& name, float value);

  /// The screen in pixels, as the interface canvas knows it (the window sets it there).
  static Vec2 ScreenSize();

  // Devices: each call queues one event for the next frame.
  static void FeedMouseButton(bool down, Vec2 position);
  static void FeedMouseMove(Vec2 position);
  /// Began, Moved, Ended or Canceled; Stationary is implied and ignored.
  static void FeedTouch(int64_t id, TouchPhase phase, Vec2 position);
  /// A key pressed; GetKeyDown reads it on the next frame.
  static void FeedKeyDown(Key key);
  /// Lifts every finger (Canceled) and the mouse button, as when focus is lost.
  static void FeedCancelAll();

  /// Forgets all state and queued events (a new run or test).
  static void Reset();

  static void AddControl(PointerControl* control);
  static void RemoveControl(PointerControl* control);
  static void AddDevice(ScriptedInput* device);
  static void RemoveDevice(ScriptedInput* device);
};
