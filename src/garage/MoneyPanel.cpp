/*
 * Keeps a money caption current while the panel is enabled: each recount report replaces the text
 * and starts a pulse. Disabling drops the subscription, so reports leave a hidden panel alone.
 * Without a text there is no pulse either.
 */
#include "garage/MoneyPanel.h"

#include <string>

#include "core/TweenScaleBlob.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/MoneyManager.h"

void MoneyPanel::Describe(TypeInfo<MoneyPanel>& t) {
  t.Method("DisplayMoney", &MoneyPanel::DisplayMoney);
}

template struct RegisteredType<MoneyPanel>;

void MoneyPanel::Awake() {
  _text = GetComponentInChildren<Text>(true);
  _tweenBlob = GetComponent<TweenScaleBlob>();
}

void MoneyPanel::OnEnable() {
  _moneyRecount = MoneyManager::MoneyRecount.Subscribe([this](int money) { DisplayMoney(money); });
}

void MoneyPanel::OnDisable() { _moneyRecount.Reset(); }

void MoneyPanel::DisplayMoney(int money) {
  if (!_text) return;
  _text->SetText(std::to_string(money));
  if (_tweenBlob) _tweenBlob->ScaleBlob();
}
