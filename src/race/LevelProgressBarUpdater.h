#pragma once
// The race progress bar: its fill is the player's progress itself (0..1), not a share
// of a maximum.
#include "core/ProgressBar.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Object.h"
#include "race/AbstractProgressTracker.h"

class LevelProgressBarUpdater : public ProgressBar {
 public:
  /// Fill = `amount` (the image clamps it to 0..1).
  void SetBarAmount(float amount) override;

  void Awake() override;

  static void Describe(TypeInfo<LevelProgressBarUpdater>& t);

 private:
  Ref<AbstractProgressTracker> _progressTracker;
  Subscription _progressSub;  // for the bar's whole life
};
