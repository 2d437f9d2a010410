#include "garage/GarageHandTutorial.h"

#include <string>

#include "platform/content/TypeInfo.h"
#include "platform/core/ContentError.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "progress/MoneyManager.h"
#include "progress/PlayerStats.h"

namespace {

std::string PathOf(const GameObject* go) {
  std::string path = go->Name();
  for (Transform* p = go->transform()->Parent(); p; p = p->Parent())
    path = p->gameObject()->Name() + "/" + path;
  return path;
}

}  // namespace

void GarageHandTutorial::Describe(TypeInfo<GarageHandTutorial>& t) {
  t.Field("_continueButton", &GarageHandTutorial::_continueButton);
  t.Field("_moneyOnStart", &GarageHandTutorial::_moneyOnStart);
  t.Method("OnMoneyRecount", &GarageHandTutorial::OnMoneyRecount);
}

void GarageHandTutorial::Awake() {
  if (!_continueButton) {
    const Scene* scene = gameObject()->GetScene();
    throw ContentError((scene ? scene->Path() : std::string("(no scene)")) + ": object '" +
                       PathOf(gameObject()) +
                       "', component 'GarageHandTutorial', field '_continueButton': must name "
                       "the continue control that the first purchase shows");
  }
  _moneyRecount =
      MoneyManager::MoneyRecount.Subscribe([this](int value) { OnMoneyRecount(value); });
}

void GarageHandTutorial::Start() {
  if (PlayerStats::HasBoughtUpgrades()) {
    gameObject()->SetActive(false);
    return;
  }
  if (_continueButton) _continueButton->SetActive(false);
}

void GarageHandTutorial::OnMoneyRecount(int value) {
  if (value < _moneyOnStart) {
    PlayerStats::SetHasBoughtUpgrades(true);
    if (_continueButton) _continueButton->SetActive(true);
    gameObject()->SetActive(false);
    return;
  }
  _moneyOnStart = value;
}
