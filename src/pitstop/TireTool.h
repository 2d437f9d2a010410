#pragma once
// A spare tire from the rack: hangs in the mechanic's hand, leaves it while it is being
// fitted, and goes back to the rack (hidden, so free in the rack's pool again) rolling
// there as a separate animated tire when the scene has one.
#include "pitstop/IHandleTool.h"
#include "pitstop/IShelfTool.h"
#include "pitstop/ITool.h"
#include "pitstop/ToolData.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

class PoolBasedShelf;
class TweenScaleBlob;

class TireTool : public Behaviour, public ITool, public IHandleTool, public IShelfTool {
 public:
  ToolType ItemType() const override { return _itemType; }
  bool IsTwoHanded() const override;
  int ToolSkillLevel() const override;
  void UseTool() override;
  void FinishUseTool() override;

  Transform* Handle() const override { return _handle.Get(); }
  void SetHandle(Transform* handle) override;

  IRepairShelf* Shelf() const override;
  void SetShelf(IRepairShelf* shelf) override;
  void ReturnToShelf() override;

  GameObject* AnimatedTire() const { return _animatedTire.Get(); }

  void Awake() override;
  void Start() override;

  static void Describe(TypeInfo<TireTool>& t);

 private:
  void EnsureAnimatedTire();
  void PlayReturningTire();

  ToolType _itemType = ToolType::Tire;
  AssetRef<ToolData> _toolData;
  Ref<GameObject> _animatedTireTemplate;  // the rolling tire, may be empty
  Ref<GameObject> _animatedTire;          // its one copy
  Ref<PoolBasedShelf> _tireShelf;
  Ref<Transform> _handle;
  Ref<TweenScaleBlob> _tweenBlob;
};
