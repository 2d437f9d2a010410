#pragma once
// The fingers of the pit-stop tutorial: copies of one finger made under this object,
// hidden while free. A lesson takes one, shows it, and hides it to give it back.
#include <memory>

#include "core/ObjectPool.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "tutorial/UIElementPlacer.h"

class UIElementPlacerPool : public Behaviour {
 public:
  static constexpr int PreparedFingers = 5;  ///< copies made in advance

  /// The pool, made on first use (at creation at the latest).
  ObjectPool<UIElementPlacer>* FingerPool();

  void Awake() override;

  static void Describe(TypeInfo<UIElementPlacerPool>& t);

 private:
  void Init();

  Ref<UIElementPlacer> _finger;  // the template
  bool _isInit = false;
  std::unique_ptr<ObjectPool<UIElementPlacer>> _fingerPool;
};
