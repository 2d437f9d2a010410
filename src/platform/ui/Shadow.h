#pragma once
// A drop shadow under the text (or image) on the same object.
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

class Shadow : public Behaviour {
 public:
  static void Describe(TypeInfo<Shadow>& t);

  Color EffectColor() const { return _effectColor; }
  /// Channels are clamped to 0..1.
  void SetEffectColor(Color c);
  /// Offset in canvas units, y up.
  Vec2 EffectDistance() const { return _effectDistance; }
  void SetEffectDistance(Vec2 d) { _effectDistance = d; }

 private:
  Color _effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vec2 _effectDistance{2.0f, -2.0f};  // canvas units, right and down
};
