#include "garage/MoneyCounterText.h"

#include <string>

#include "platform/content/RegisteredType.h"
#include "platform/scene/GameObject.h"
#include "progress/MoneyManager.h"
#include "progress/PlayerStats.h"

// Subscribed at creation, so the manager's first report at the scene's start is shown.
void MoneyCounterText::Awake() {
  _text = GetComponent<Text>();
  Show(PlayerStats::MoneyCount());
  _moneyRecount = MoneyManager::MoneyRecount.Subscribe([this](int money) { Show(money); });
}

void MoneyCounterText::Show(int money) {
  if (_text) _text->SetText(std::to_string(money));
}

template struct RegisteredType<MoneyCounterText>;
