#include "pitstop/PitstopManager.h"

#include "pitstop/TimerPanel.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void PitstopManager::Describe(TypeInfo<PitstopManager>& t) {
  t.Field("_carParts", &PitstopManager::_carParts);
  t.Method("CheckParts", &PitstopManager::CheckParts);
  t.Method("OnTimesUp", &PitstopManager::OnTimesUp);
}

template struct RegisteredType<PitstopManager>;

void PitstopManager::OnEnable() {
  _pitstopSuccess = true;
  _timesUp = TimerPanel::TimesUp.Subscribe([this] { OnTimesUp(); });
}

void PitstopManager::OnDisable() { _timesUp.Reset(); }

// A part that is gone (a broken reference) is skipped rather than holding the stop up.
// The bonus pays for repairs: a car that came in with nothing broken earns none.
void PitstopManager::CheckParts() {
  if (_carParts.empty()) return;
  bool repaired = false;
  for (const Ref<CarPartToFix>& part : _carParts) {
    if (part && !part->IsFixed()) return;
    if (part && part->WasRepaired()) repaired = true;
  }
  if (_pitstopSuccess && repaired) PitstopSucceeded.Invoke();
  AllPartsFixed.Invoke();
}
