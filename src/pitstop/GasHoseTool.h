#pragma once
// The fuel tank's single hose nozzle: hangs in the mechanic's hand while he refuels, and
// slides back to the tank by itself when let go. It belongs to no shelf.
#include "pitstop/IHandleTool.h"
#include "pitstop/IShelfTool.h"
#include "pitstop/ITool.h"
#include "pitstop/ToolData.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

class GasHoseTool : public Behaviour, public ITool, public IHandleTool, public IShelfTool {
 public:
  ToolType ItemType() const override { return _itemType; }
  bool IsTwoHanded() const override;
  int ToolSkillLevel() const override;
  void UseTool() override {}
  void FinishUseTool() override {}

  Transform* Handle() const override { return _handle.Get(); }
  void SetHandle(Transform* handle) override;

  IRepairShelf* Shelf() const override { return nullptr; }
  void SetShelf(IRepairShelf* /*shelf*/) override {}
  void ReturnToShelf() override;

  /// The running slide back to the tank, or nullptr.
  const TweenHandle& ReturnToTankTween() const { return _returnToTankTween; }

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  static void Describe(TypeInfo<GasHoseTool>& t);

 private:
  void KillReturn();

  ToolType _itemType = ToolType::GasHose;
  AssetRef<ToolData> _toolData;
  Ref<Transform> _tankTransform;  // where the nozzle rests
  Ref<Transform> _handle;
  float _returnBackDuration = 0.4f;  // seconds
  TweenHandle _returnToTankTween;
};
