/*
 * Runs one countdown per showing: OnEnable starts the hand and the green dial, Update adds frame
 * time until the limit, and OnDisable puts hand, dial and elapsed time back for the next showing.
 */
#include "pitstop/TimerPanel.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/EnabledSet.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/RotationTween.h"

void TimerPanel::Describe(TypeInfo<TimerPanel>& t) {
  t.Field("_fill", &TimerPanel::_fill);
  t.Field("_timeForStop", &TimerPanel::_timeForStop);
  t.Field("_arrow", &TimerPanel::_arrow);
}

template struct RegisteredType<TimerPanel>;

void TimerPanel::OnEnable() {
  EnabledSet<TimerPanel>::Add(this);
  // Written as a negation so that NaN falls back to the default as well as zero and negative
  // times; Update divides by this value.
  if (!(_timeForStop > 0.0f)) _timeForStop = DefaultTimeForStop;
  _tickTime = true;
  if (_arrow) {
    _initLocEul = _arrow->transform()->LocalEulerAngles();
    // One turn of the hand over the whole stop time.
    if (auto* turn = _arrow->GetComponent<RotationTween>()) {
      turn->SetDuration(_timeForStop);
      turn->Restart();
    }
  }
  SetFillColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
}

void TimerPanel::Update() {
  if (!_tickTime) return;
  _timeElapsed += Time::DeltaTime();
  if (_fill) _fill->SetFillAmount(_timeElapsed / _timeForStop);
  if (_timeForStop <= _timeElapsed) {
    // Cleared before the event, so handlers already see IsTicking() as false and the event cannot
    // repeat next frame.
    _tickTime = false;
    TimesUp.Invoke();
    SetFillColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
  }
}

void TimerPanel::OnDisable() {
  EnabledSet<TimerPanel>::Remove(this);
  // The next OnEnable reads the start angle from the hand itself, so it must be back there by
  // then.
  if (_arrow) _arrow->transform()->SetLocalEulerAngles(_initLocEul);
  if (_fill) _fill->SetFillAmount(0.0f);
  _timeElapsed = 0.0f;
}

void TimerPanel::SetFillColor(Color color) {
  if (_fill) _fill->SetColor(color);
}
