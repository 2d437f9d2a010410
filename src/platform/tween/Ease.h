#pragma once
// Easing curves: how a tween's share of time maps to its share of the way.
/// The curves a tween can follow; OutQuad is the default.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InOutSine };

/// The eased share of the way at time share t (t clamped to 0..1); 0 at 0, 1 at 1.
float EaseValue(Ease ease, float t);
