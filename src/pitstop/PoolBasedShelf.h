#pragma once
// A tire rack or a fire box: hands out copies of its tool from a pool that makes one
// more copy whenever all are out. A copy is free again once it is hidden.
#include <memory>

#include "core/ObjectPool.h"
#include "pitstop/IRepairShelf.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

class TweenScaleBlob;

class PoolBasedShelf : public Behaviour, public IRepairShelf {
 public:
  ::ToolType ToolType() const override { return _toolType; }
  /// The first free copy, still hidden (the taker shows it); nullptr without a template.
  GameObject* GetTool() override;
  /// Every copy made so far.
  int CopyCount() const;

  void Awake() override;
  void Start() override;

  static void Describe(TypeInfo<PoolBasedShelf>& t);

 private:
  void EnsurePool();

  Ref<GameObject> _toolTemplate;
  ::ToolType _toolType = ::ToolType::Tire;
  int _poolSize = 2;  // copies made in advance
  Ref<TweenScaleBlob> _tweenBlob;
  // Copies live under the shelf, so they stay in its scene when it loads on top of
  // another one.
  std::unique_ptr<ObjectPool<Component>> _itemPool;
};
