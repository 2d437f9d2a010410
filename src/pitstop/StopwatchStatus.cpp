/*
 * Swaps a text component between its authored word and colour and the late pair, driven by two
 * events. Awake must read the authored look before OnEnable writes it back, and the subscriptions
 * last only while the component is enabled. Whichever event comes first decides the word.
 */
#include "pitstop/StopwatchStatus.h"

#include "core/PitstopEvents.h"
#include "pitstop/TimerPanel.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void StopwatchStatus::Describe(TypeInfo<StopwatchStatus>& t) {
  t.Field("_lateText", &StopwatchStatus::_lateText);
  t.Field("_lateColor", &StopwatchStatus::_lateColor);
}

template struct RegisteredType<StopwatchStatus>;

void StopwatchStatus::Awake() {
  _text = GetComponent<Text>();
  if (!_text) return;
  _onTimeText = _text->GetText();
  _onTimeColor = _text->GetColor();
}

// Each showing starts on time, as the stopwatch does.
void StopwatchStatus::OnEnable() {
  if (_text) {
    _text->SetText(_onTimeText);
    _text->SetColor(_onTimeColor);
  }
  // Cleared on each showing, or a stop finished earlier would keep the late word from appearing in
  // the next.
  _settled = false;
  _timesUpSub = TimerPanel::TimesUp.Subscribe([this] { ShowLate(); });
  _allFixedSub = PitstopEvents::AllPartsFixed.Subscribe([this] { _settled = true; });
}

void StopwatchStatus::OnDisable() {
  _timesUpSub.Reset();
  _allFixedSub.Reset();
}

void StopwatchStatus::ShowLate() {
  if (!_text || _settled) return;
  _text->SetText(_lateText);
  _text->SetColor(_lateColor);
}
