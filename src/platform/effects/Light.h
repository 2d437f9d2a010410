#pragma once
// A directional light shining along its object's forward; switched on and off by its
// enabled flag.
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

class Light : public Behaviour {
 public:
  ::Color GetColor() const { return _color; }
  void SetColor(const ::Color& color) { _color = color; }
  float Intensity() const { return _intensity; }
  void SetIntensity(float intensity) { _intensity = intensity < 0.0f ? 0.0f : intensity; }
  /// World direction the light travels in.
  Vec3 Direction() const { return transform()->Forward(); }

  static void Describe(TypeInfo<Light>& t);

  void OnEnable() override;
  void OnDisable() override;

 private:
  ::Color _color;
  float _intensity = 1.0f;
};
