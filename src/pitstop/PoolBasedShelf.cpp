#include "pitstop/PoolBasedShelf.h"

#include "core/TweenScaleBlob.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void PoolBasedShelf::Describe(TypeInfo<PoolBasedShelf>& t) {
  t.Field("_toolTemplate", &PoolBasedShelf::_toolTemplate);
  t.Field("_toolType", &PoolBasedShelf::_toolType);
  t.Field("_poolSize", &PoolBasedShelf::_poolSize, FieldRange::Between(0, 1000));
}

template struct RegisteredType<PoolBasedShelf>;

// The blob is looked up before any copy exists, so no tool's own blob is taken for it.
void PoolBasedShelf::Awake() { _tweenBlob = GetComponentInChildren<TweenScaleBlob>(); }

// Copies are made once the scene is built; a mechanic standing in the volume on the very
// first frame asks before Start, and gets the pool made then.
void PoolBasedShelf::Start() { EnsurePool(); }

void PoolBasedShelf::EnsurePool() {
  if (!_toolTemplate || _itemPool) return;
  Component* original = _toolTemplate->GetComponent<Component>();
  if (!original) return;
  _itemPool =
      std::make_unique<ObjectPool<Component>>(original, _poolSize < 0 ? 0 : _poolSize, transform());
}

GameObject* PoolBasedShelf::GetTool() {
  EnsurePool();
  Component* copy = _itemPool ? _itemPool->Pop() : nullptr;
  if (!copy) return nullptr;
  if (_tweenBlob) _tweenBlob->ScaleBlob();
  return copy->gameObject();
}

int PoolBasedShelf::CopyCount() const {
  return _itemPool ? static_cast<int>(_itemPool->Elements().size()) : 0;
}
