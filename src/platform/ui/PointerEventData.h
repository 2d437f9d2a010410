#pragma once
// One pointer (a finger or the mouse) as the interface event dispatcher reports it.
#include "platform/math/Math.h"

/// What a pointer did this frame.
enum class PointerPhase { Down, Move, Up, Cancel };

/// Positions are screen pixels from the bottom-left corner, y up.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0.0f};
  Vec2 pressPosition{0.0f};  ///< where it went down
  Vec2 delta{0.0f};          ///< since the last report
};
