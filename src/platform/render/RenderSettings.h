#pragma once
// A scene's look: ambient light, the sky gradient and distance fog. A camera takes the
// settings of its own scene, else the first loaded, else these defaults.
//
// Scene fields:
//   "_ambientColor":    [r, g, b, a] light on every face besides the directional light
//   "_skyTopColor":     sky overhead, for cameras clearing to "Sky"
//   "_skyHorizonColor": sky at eye level and below
//   "_fogMode":         "None" | "Linear" | "Exponential" (default "Linear")
//   "_fogColor":        what distant surfaces fade to (best near _skyHorizonColor)
//   "_fogStart", "_fogEnd": units from the camera, linear fog (default 80, 450)
//   "_fogDensity":      per unit, exponential fog (default 0.008)
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/render/CameraPass.h"
#include "platform/scene/Behaviour.h"

#include <vector>

class RenderSettings : public Behaviour {
 public:
  static void Describe(TypeInfo<RenderSettings>& t);
  /// The enabled settings of the loaded scenes, in the order they were enabled.
  static const std::vector<RenderSettings*>& All();

  ::Color AmbientColor() const { return _ambientColor; }
  void SetAmbientColor(::Color c) { _ambientColor = c; }
  SkyGradient Sky() const { return {_skyTopColor, _skyHorizonColor}; }
  void SetSky(::Color top, ::Color horizon);
  /// Fog as the renderer takes it; distances kept ordered and non-negative.
  ::Fog Fog() const;
  void SetFogMode(FogMode mode) { _fogMode = mode; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  ::Color _ambientColor{0.58f, 0.62f, 0.68f, 1.0f};
  ::Color _skyTopColor{0.25f, 0.55f, 0.93f, 1.0f};
  ::Color _skyHorizonColor{0.82f, 0.9f, 0.97f, 1.0f};
  FogMode _fogMode = FogMode::Linear;
  ::Color _fogColor{0.82f, 0.9f, 0.97f, 1.0f};
  float _fogStart = 80.0f;     // units
  float _fogEnd = 450.0f;      // units
  float _fogDensity = 0.008f;  // per unit
};
