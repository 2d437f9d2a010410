#pragma once
// Directs the garage: the car drives in, the panels open; once all four skills of the
// body are at their top level the car drives out and comes back in the next body, its
// skills at level 1.
#include "garage/CarGarageSkinChangeController.h"
#include "garage/CarQualityPanel.h"
#include "garage/GaragePanel.h"
#include "pitstop/CarPitstopAnimatorController.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "progress/CarSkinManager.h"

class UpdatesController : public Behaviour {
 public:
  static constexpr int SkillCount = 4;  ///< top-level reports that complete a body

  /// One skill has reached its top level (every upgrade button's report).
  void OnMaxLevelReached();

  int MaxedUpdatesCount() const { return _maxedUpdatesCount; }
  int CurrentIndex() const { return _currentIndex; }
  int MaxIndex() const { return _maxIndex; }

  /// Reads the saved progress, so it runs once the scene's save handler has loaded.
  void Start() override;
  void OnDisable() override;

  static void Describe(TypeInfo<UpdatesController>& t);

 private:
  void OpenGaragePanel();
  void ChangeCar();
  void DriveInNewCar();
  void ShowQualityCard(bool on);

  Ref<CarGarageSkinChangeController> _carSkinChangeController;
  Ref<CarPitstopAnimatorController> _carPitstopAnimator;
  Ref<GaragePanel> _garagePanel;
  Ref<CarSkinManager> _carSkinManager;
  Ref<CarQualityPanel> _carQualityPanel;
  int _maxedUpdatesCount = 0;  // top-level reports since the last car change
  int _currentIndex = 0;       // the car index shown
  int _maxIndex = 0;           // the highest car index
  Subscription _carDroveIn;
  Subscription _carSlowlyDroveOut;
};
