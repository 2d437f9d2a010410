#pragma once
// The driver figure in the pit-stop car: sets off his driving animation once every
// broken part is fixed.
#include "platform/animation/Animator.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class Driver : public Behaviour {
 public:
  /// Sets the animator's "PartsFixed" trigger; nothing without an animator.
  void SetDriveAnimation();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<Driver>& t);

 private:
  Ref<Animator> _animator;  // on the same object, may be absent
  Subscription _partsFixed;
};
