#pragma once
// What one camera contributes to a frame: its matrices, how it clears, and the light,
// fog and sky its meshes are drawn with. Cameras are passed in depth order by the caller.
#include "platform/math/Math.h"

enum class ClearMode { Sky, Colour, DepthOnly, Nothing };
enum class FogMode { None, Linear, Exponential };

/// One directional light plus the ambient term.
struct Lighting {
  Vec3 direction{0.35f, -0.85f, 0.4f};  ///< the way the light travels (need not be unit)
  Color colour{1.0f, 0.97f, 0.9f, 1.0f};
  float intensity = 0.55f;  ///< 0 turns the light off
  Color ambient{0.62f, 0.66f, 0.72f, 1.0f};
};

/// Distance fog toward `colour`.
struct Fog {
  FogMode mode = FogMode::None;
  Color colour{0.82f, 0.9f, 0.97f, 1.0f};
  float start = 60.0f;    ///< units (linear)
  float end = 400.0f;     ///< units (linear)
  float density = 0.01f;  ///< per unit (exponential)
};

/// The sky gradient drawn by ClearMode::Sky: `top` overhead, `horizon` at eye level and below.
struct SkyGradient {
  Color top{0.25f, 0.55f, 0.93f, 1.0f};
  Color horizon{0.82f, 0.9f, 0.97f, 1.0f};
};

/// One camera's pass over the frame.
struct CameraPass {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  ClearMode clear = ClearMode::Sky;
  Color clearColour{0.2f, 0.2f, 0.25f, 1.0f};  ///< for ClearMode::Colour
  Vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};       ///< x, y, width, height as fractions, y up
  SkyGradient sky;
  Lighting lighting;
  Fog fog;
};
