/*
 * Keeps a purchase button in step with the player's money and its skill's price. Cost and money
 * events both pass through Init, which finds the components and colours, and then ask the skill
 * updater about the top level. Below it the button follows affordability; at it the caption
 * changes, the price is hidden and the event for the top level is sent. FirstInit has to run
 * before these events, because Init writes back the caption it remembers.
 */
#include "garage/UpgradeButton.h"

#include "core/StringContainer.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/time/Time.h"
#include "progress/PlayerStats.h"

void UpgradeButton::Describe(TypeInfo<UpgradeButton>& t) {
  t.Field("_blob", &UpgradeButton::_blob);
  t.Field("_timeBetween", &UpgradeButton::_timeBetween);
  t.Field("_enabledButton", &UpgradeButton::_enabledButton);
  t.Field("_disabledButton", &UpgradeButton::_disabledButton);
  t.Field("_text", &UpgradeButton::_text);
  t.Field("_count", &UpgradeButton::_count);
  t.Field("_moneyImage", &UpgradeButton::_moneyImage);
  t.Field("_uiColors", &UpgradeButton::_uiColors);
  t.Field("_maxLevelReached", &UpgradeButton::_maxLevelReached);
  t.Field("_cost", &UpgradeButton::_cost);
  t.Method("FirstInit", &UpgradeButton::FirstInit);
  t.Method("ResetButton", &UpgradeButton::ResetButton);
  t.Method("OnCostUpdated", &UpgradeButton::OnCostUpdated);
  t.Method("OnMoneyUpdated", &UpgradeButton::OnMoneyUpdated);
  t.Method("Blob", &UpgradeButton::Blob);
}

template struct RegisteredType<UpgradeButton>;

void UpgradeButton::FirstInit() {
  // A second run could take the top-level caption for the original one and would subscribe again.
  if (_isFirstInit) return;
  if (_text) {
    _buttonText = _text->GetText();
    _defaultFontSize = _text->FontSize();
  }
  _moneyRecount =
      MoneyManager::MoneyRecount.Subscribe([this](int money) { OnMoneyUpdated(money); });
  _isFirstInit = true;
}

void UpgradeButton::Init() {
  if (_isInit) return;
  _max = StringContainer::Max;
  _skillUpdater = GetComponentInParent<SkillUpdater>();
  _button = GetComponent<Button>();
  _textShadow = _text ? _text->GetComponent<Shadow>() : nullptr;
  _countShadow = _count ? _count->GetComponent<Shadow>() : nullptr;
  if (!_uiColors) return;  // tried again on the next event
  _enabledTextColor = _uiColors->EnabledTextColor;
  _disabledTextColor = _uiColors->DisabledTextColor;
  _enabledTextShadow = _uiColors->EnabledTextShadowColor;
  _disabledTextShadow = _uiColors->DisabledTextShadowColor;
  _enabledCountTextColor = _uiColors->EnabledCountTextColor;
  _disabledCountTextColor = _uiColors->DisabledCountTextColor;
  _enabledCountShadowColor = _uiColors->EnabledCountShadowColor;
  _disabledCountShadowColor = _uiColors->DisabledCountShadowColor;
  if (_text) {
    // Undoes what OnMaxLevelReached did to the caption, its size and the price, for a skill that
    // starts over on a new body.
    _text->SetText(_buttonText);
    _text->SetFontSize(_defaultFontSize);
  }
  if (_count) _count->gameObject()->SetActive(true);
  if (_moneyImage) _moneyImage->SetActive(true);
  _isInit = true;
}

void UpgradeButton::ResetButton() {
  // The remembered caption and the money subscription stay; the next event runs Init again.
  _isInit = false;
  _isMaxLevelReached = false;
}

void UpgradeButton::OnCostUpdated(int newCost) {
  Init();
  if (_skillUpdater && _skillUpdater->IsMaxLeveleReached()) {
    // Set before the report, since a listener may close the panel and reset this button during the
    // call.
    _isMaxLevelReached = true;
    OnMaxLevelReached();  // every time: the garage counts the reports of each opening
    return;
  }
  // Cleared first, because OnMoneyUpdated leaves the button alone while the flag is set.
  _isMaxLevelReached = false;
  _cost = newCost;
  OnMoneyUpdated(PlayerStats::MoneyCount());
}

void UpgradeButton::OnMoneyUpdated(int money) {
  Init();
  if (_skillUpdater && _skillUpdater->IsMaxLeveleReached()) {
    // Asking the updater may have run its Init, whose cost event can already have reported the top
    // level through OnCostUpdated; this keeps a money change from reporting it twice.
    if (_isMaxLevelReached) return;
    _isMaxLevelReached = true;
    OnMaxLevelReached();
    return;
  }
  // Money equal to the price is enough: 188 enables a price of 188.
  if (!_isMaxLevelReached) EnableButton(money >= _cost);
}

void UpgradeButton::OnMaxLevelReached() {
  if (_text) {
    _text->SetText(_max.empty() ? StringContainer::Max : _max);
    // Doubled from the remembered size, not the current one, so repeated reports stay at 80 for a
    // default of 40.
    _text->SetFontSize(_defaultFontSize * 2);
  }
  if (_count) _count->gameObject()->SetActive(false);
  if (_moneyImage) _moneyImage->SetActive(false);
  EnableButton(false);
  _maxLevelReached.Invoke();
}

void UpgradeButton::EnableButton(bool value) {
  if (_button) _button->SetInteractable(value);
  if (_enabledButton) _enabledButton->SetActive(value);
  if (_disabledButton) _disabledButton->SetActive(!value);
  ApplyColors(value);
}

void UpgradeButton::ApplyColors(bool enabled) {
  if (_text) _text->SetColor(enabled ? _enabledTextColor : _disabledTextColor);
  if (_textShadow) _textShadow->SetEffectColor(enabled ? _enabledTextShadow : _disabledTextShadow);
  if (_count) _count->SetColor(enabled ? _enabledCountTextColor : _disabledCountTextColor);
  if (_countShadow)
    _countShadow->SetEffectColor(enabled ? _enabledCountShadowColor : _disabledCountShadowColor);
}

void UpgradeButton::Blob() {
  const double now = Time::GameTime();
  // With a gap of 1 second and a pulse at 10.0, a call at 10.6 is dropped without moving the time,
  // and one at 11.0 pulses. The far negative start value lets the first call through.
  if (now - _t < _timeBetween) return;
  if (_blob) _blob->ScaleBlob();
  _t = now;
}
