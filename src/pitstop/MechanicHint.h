#pragma once
// A short word over the mechanic when he stands at a broken part and nothing happens: the
// tool the part needs when his hands hold none or another ("GET A TIRE"), or "HOLD STILL"
// while he still moves with the right one; "BLOCKED: GO AROUND" when the stick is pushed
// and he cannot walk (the car's body or a wall in the way). Hidden while he works, and
// away from parts while he walks freely.
#include <string>

#include "platform/content/Registry.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

class Camera;
class Stickman;

class MechanicHint : public Behaviour {
 public:
  /// A stick pushed this far that walks him at under a quarter of the speed it asks for,
  /// for BlockedAfter seconds, is blocked.
  static constexpr float BlockedPush = 0.5f;
  static constexpr float BlockedAfter = 0.4f;

  /// What the hint says now; empty while it is hidden.
  const std::string& Shown() const { return _shown; }

  void Update() override;

  static void Describe(TypeInfo<MechanicHint>& t);

 private:
  Ref<Stickman> _stickman;
  Ref<Camera> _cam;
  Vec2 _offset{0.0f};      // screen pixels from the mechanic's feet
  Ref<GameObject> _plate;  // shown with the hint
  Ref<Text> _label;
  std::string _shown;
  float _blockedFor = 0.0f;  // seconds pushed clearly without walking
};
