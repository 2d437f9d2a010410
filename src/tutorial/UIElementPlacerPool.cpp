/*
 * Creates the finger pool once, in Awake or at the first FingerPool call, whichever comes first.
 */
#include "tutorial/UIElementPlacerPool.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"

void UIElementPlacerPool::Describe(TypeInfo<UIElementPlacerPool>& t) {
  t.Field("_finger", &UIElementPlacerPool::_finger);
}

template struct RegisteredType<UIElementPlacerPool>;

void UIElementPlacerPool::Awake() { Init(); }

ObjectPool<UIElementPlacer>* UIElementPlacerPool::FingerPool() {
  Init();
  return _fingerPool.get();
}

void UIElementPlacerPool::Init() {
  // Later calls keep the existing pool, so fingers already taken from it still belong to it.
  if (_isInit) return;
  _isInit = true;
  _fingerPool =
      std::make_unique<ObjectPool<UIElementPlacer>>(_finger.Get(), PreparedFingers, transform());
}
