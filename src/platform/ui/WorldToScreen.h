#pragma once
// Projecting world points onto the screen through a camera's view-projection matrix.
#include "platform/math/Math.h"

/// The screen point of a world point: x, y in pixels from the bottom-left corner
/// (y up) of the current screen (Canvas::ScreenSize), z the distance in front of the
/// camera in world units (negative behind it).
Vec3 WorldToScreen(const Mat4& viewProjection, Vec3 world);
