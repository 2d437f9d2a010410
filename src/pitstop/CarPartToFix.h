#pragma once
// A place on the pit-stop car that can need work: a tire, a place that burns, the fuel
// filler. Broken by the pit-stop car when the stop begins; while the mechanic repairs it
// with the right kind of tool its progress climbs from 0 to 100, and at 100 it is fixed
// and its repair-finished list tells the rest of the pit stop. An interrupted repair
// loses all progress. Its indicator panel hides while the mechanic stands in the part's
// trigger volume holding the right tool.
#include "pitstop/ToolType.h"
#include "platform/content/SceneEvent.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class Collider;

class CarPartToFix : public Behaviour {
 public:
  /// Progress of whichever part was set last, 0..100 (may pass 100 on the last frame).
  static inline Event<float> RepairProgressChanged;

  static constexpr float BaseRepairSpeed = 20.0f;  ///< progress units per second
  static constexpr float SpeedPerLevel = 0.05f;    ///< share of the body's base per level
  static constexpr float FullProgress = 100.0f;

  bool IsFixed() const { return _isFixed; }
  /// Where the tutorial's pointer points for this part.
  GameObject* PointTarget() const { return _pointTarget.Get(); }
  bool IsBeingRepaired() const { return _isBeingRepaired; }
  float RepairProgress() const { return _repairProgress; }

  void Initialize(bool isFixed) { _isFixed = isFixed; }
  /// Whether a tool of this kind can repair the part now. Changes nothing.
  bool TryRepair(ToolType toolType) const { return toolType == _toolType && !_isFixed; }
  /// Starts climbing at 20 + base × 0.05 × skill level units a second.
  void StartRepair(int skillLevel);
  /// Interrupts the repair; its progress is lost.
  void StopRepair();
  void FinishRepairment();
  void BreakPart();

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  static void Describe(TypeInfo<CarPartToFix>& t);

 private:
  void SetRepairProgress(float progress);
  void ShowPanel(bool show);
  /// Whether `other` is the mechanic holding a tool this part needs, while it is broken.
  bool IsMechanicWithRightTool(const Collider* other) const;

  Ref<GameObject> _panel;  // shown while broken and the mechanic is not here with the tool
  ToolType _toolType = ToolType::Tire;
  SceneEvent<> _repairFinished;  // once, when fixed by repair
  SceneEvent<> _onBroken;
  Ref<GameObject> _pointTarget;
  bool _isFixed = true;  // fixed until something breaks it
  bool _isBeingRepaired = false;
  float _repairProgress = 0.0f;  // 0..100
  float _repairSpeed = 0.0f;     // progress units per second
  float _baseSpeed = 10.0f;      // the car body's base pit-stop speed
};
