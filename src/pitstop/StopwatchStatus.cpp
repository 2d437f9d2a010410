#include "pitstop/StopwatchStatus.h"

#include "pitstop/TimerPanel.h"

void StopwatchStatus::Describe(TypeInfo<StopwatchStatus>& t) {
  t.Field("_lateText", &StopwatchStatus::_lateText);
  t.Field("_lateColor", &StopwatchStatus::_lateColor);
}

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
  _timesUpSub = TimerPanel::TimesUp.Subscribe([this] { ShowLate(); });
}

void StopwatchStatus::OnDisable() { _timesUpSub.Reset(); }

void StopwatchStatus::ShowLate() {
  if (!_text) return;
  _text->SetText(_lateText);
  _text->SetColor(_lateColor);
}
