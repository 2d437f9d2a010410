#pragma once
// Plain records of what the window reported during one pump, for the input service and
// the application's focus, pause and quit hooks.
#include "platform/input/Input.h"
#include "platform/math/Math.h"

#include <cstdint>

enum class WindowEventType {
  MouseDown,   ///< button, position
  MouseUp,     ///< button, position
  MouseMove,   ///< position
  FingerDown,  ///< finger, position
  FingerUp,    ///< finger, position
  FingerMove,  ///< finger, position
  KeyDown,     ///< key
  FocusLost,
  FocusGained,
  Minimized,  ///< also the app going to the background on a phone
  Restored,   ///< back from minimised or background
  Resized,    ///< width, height: the new drawable size
  Quit,       ///< window closed, SIGINT/SIGTERM, or the system ending the app
};

/// One event; positions are drawable pixels from the top-left of the window.
struct WindowEvent {
  WindowEventType type = WindowEventType::Quit;
  Vec2 position{0.0f};
  int button = 0;           ///< 1 left (primary), 2 middle, 3 right
  std::int64_t finger = 0;  ///< stable while the finger is down
  int width = 0;
  int height = 0;
  Key key = Key::Other;
};
