#pragma once
// A fire extinguisher from the fire box: hangs in the mechanic's hand, is held out in a
// fixed spraying pose while foam comes out, and goes back to the box by hiding (free in
// the box's pool again).
#include "pitstop/IAimTool.h"
#include "pitstop/IHandleTool.h"
#include "pitstop/IShelfTool.h"
#include "pitstop/ITool.h"
#include "pitstop/ToolData.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

class ParticleSystem;
class PoolBasedShelf;
class TweenScaleBlob;

class FireExtinguisherTool : public Behaviour,
                             public ITool,
                             public IHandleTool,
                             public IShelfTool,
                             public IAimTool {
 public:
  /// The spraying pose, relative to the hand anchor.
  static inline const Quat SprayRotation{0.0133937f, -0.7418762f, -0.6268837f, 0.2376072f};
  static inline const Vec3 SprayOffset{-0.309f, -0.114f, -0.218f};

  /// Some extinguisher started spraying (the sound follows it while IsSpraying()).
  inline static Event<FireExtinguisherTool*> SprayStarted;

  /// Foam is coming out: between UseTool and FinishUseTool, while in the scene.
  bool IsSpraying() const { return _spraying && IsActiveAndEnabled(); }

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

  void AimAtCarPart(CarPartToFix* carPart) override;

  void Awake() override;

  static void Describe(TypeInfo<FireExtinguisherTool>& t);

 private:
  ToolType _itemType = ToolType::FireExtinguisher;
  Ref<ParticleSystem> _foam;  // among its children, may be empty
  AssetRef<ToolData> _toolData;
  Ref<PoolBasedShelf> _fireBoxShelf;
  Ref<Transform> _handle;
  Ref<TweenScaleBlob> _tweenBlob;
  bool _spraying = false;
};
