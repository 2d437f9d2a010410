#include "pitstop/PitstopManager.h"

#include "pitstop/TimerPanel.h"
#include "platform/content/TypeInfo.h"

void PitstopManager::Describe(TypeInfo<PitstopManager>& t) {
  t.Field("_carParts", &PitstopManager::_carParts);
  t.Method("CheckParts", &PitstopManager::CheckParts);
  t.Method("OnTimesUp", &PitstopManager::OnTimesUp);
}

void PitstopManager::OnEnable() {
  _pitstopSuccess = true;
  _timesUp = TimerPanel::TimesUp.Subscribe([this] { OnTimesUp(); });
}

void PitstopManager::OnDisable() { _timesUp.Reset(); }

// A part that is gone (a broken reference) is skipped rather than holding the stop up.
void PitstopManager::CheckParts() {
  if (_carParts.empty()) return;
  for (const Ref<CarPartToFix>& part : _carParts) {
    if (part && !part->IsFixed()) return;
  }
  if (_pitstopSuccess) PitstopSucceeded.Invoke();
  AllPartsFixed.Invoke();
}
