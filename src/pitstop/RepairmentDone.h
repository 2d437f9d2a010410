#pragma once
// The short "done" marker over the mechanic after a part is fixed: placed once at his
// screen position when shown, it hides itself 2 seconds later.
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class Camera;

class RepairmentDone : public Behaviour {
 public:
  static constexpr float ShowTime = 2.0f;  ///< seconds

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<RepairmentDone>& t);

 private:
  Routine HideAfterShowTime();

  Ref<GameObject> _player;  // the mechanic
  Vec2 _offset{0.0f};       // screen pixels
  Ref<Camera> _cam;
};
