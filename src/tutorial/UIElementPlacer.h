#pragma once
// An interface element (the tutorial's pointing finger) that sits over a scene object:
// the object's screen position plus an offset, followed every frame.
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class Camera;

class UIElementPlacer : public Behaviour {
 public:
  /// Follows `target` from now on (nothing without a camera), pointing out `subject` (the
  /// target itself when null): a part is pointed out by a point over its sign.
  void PlaceOverObject(GameObject* target, GameObject* subject = nullptr);
  GameObject* Target() const { return _transformToPointAt.Get(); }
  /// What the finger points out: a shelf or a broken part.
  GameObject* Subject() const { return _subject ? _subject.Get() : Target(); }

  void LateUpdate() override;

  static void Describe(TypeInfo<UIElementPlacer>& t);

 private:
  void Place();

  Ref<Camera> _cam;
  Vec2 _offset{0.0f, 60.0f};  // screen pixels: above the point
  Ref<GameObject> _transformToPointAt;
  Ref<GameObject> _subject;
};
