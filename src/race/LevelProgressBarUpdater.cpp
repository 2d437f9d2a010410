/*
 * Forwards each progress value the tracker raises straight to the fill image. Without a tracker
 * nothing is subscribed, and the fill changes only through direct SetBarAmount calls.
 */
#include "race/LevelProgressBarUpdater.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void LevelProgressBarUpdater::Describe(TypeInfo<LevelProgressBarUpdater>& t) {
  DescribeProgressBar(t);
  t.Field("_progressTracker", &LevelProgressBarUpdater::_progressTracker);
}

template struct RegisteredType<LevelProgressBarUpdater>;

void LevelProgressBarUpdater::Awake() {
  if (!_progressTracker) return;
  // The callback captures this, so the subscription is held in the bar itself.
  _progressSub = _progressTracker->ProgressUpdated.Subscribe([this](float p) { SetBarAmount(p); });
}

void LevelProgressBarUpdater::SetBarAmount(float amount) {
  if (_fillBar) _fillBar->SetFillAmount(amount);
}
