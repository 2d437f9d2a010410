/*
 * Runs the hand of the first garage visit and decides when the continue control appears. Start
 * hides that control, and Update waits for the CarDroveIn event before it moves the hand. The
 * control comes back after a purchase, after _pointTime seconds of pointing, or at once when
 * nothing can be bought. A purchase is noticed through the MoneyRecount event, as a drop in the
 * money.
 */
#include "garage/GarageHandTutorial.h"

#include <cmath>
#include <string>

#include "pitstop/CarPitstopAnimatorController.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/ContentError.h"
#include "platform/scene/Find.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "progress/MoneyManager.h"
#include "progress/PlayerStats.h"

namespace {

// Walks up the parents and puts each name in front, so Hand under Panel under Canvas gives
// "Canvas/Panel/Hand".
std::string PathOf(const GameObject* go) {
  std::string path = go->Name();
  for (Transform* p = go->transform()->Parent(); p; p = p->Parent())
    path = p->gameObject()->Name() + "/" + path;
  return path;
}

}  // namespace

void GarageHandTutorial::Describe(TypeInfo<GarageHandTutorial>& t) {
  t.Field("_continueButton", &GarageHandTutorial::_continueButton);
  t.Field("_skills", &GarageHandTutorial::_skills);
  t.Field("_pointTime", &GarageHandTutorial::_pointTime);
  t.Field("_moneyOnStart", &GarageHandTutorial::_moneyOnStart);
  t.Method("OnMoneyRecount", &GarageHandTutorial::OnMoneyRecount);
}

template struct RegisteredType<GarageHandTutorial>;

void GarageHandTutorial::Awake() {
  // Checked before the subscriptions, so that a throw leaves no handler registered that refers to
  // this object.
  if (!_continueButton) {
    const Scene* scene = gameObject()->GetScene();
    throw ContentError((scene ? scene->Path() : std::string("(no scene)")) + ": object '" +
                       PathOf(gameObject()) +
                       "', component 'GarageHandTutorial', field '_continueButton': must name "
                       "the continue control that the first purchase shows");
  }
  _moneyRecount =
      MoneyManager::MoneyRecount.Subscribe([this](int value) { OnMoneyRecount(value); });
  _carDroveIn = CarPitstopAnimatorController::CarDroveIn.Subscribe([this] { _cardIn = true; });
}

void GarageHandTutorial::Start() {
  if (PlayerStats::HasBoughtUpgrades()) {
    gameObject()->SetActive(false);
    return;
  }
  if (_continueButton) _continueButton->SetActive(false);
}

void GarageHandTutorial::OnDisable() {
  // Both handlers capture this object, so neither may stay subscribed once it is out of use.
  _moneyRecount.Reset();
  _carDroveIn.Reset();
}

// Read a frame after the card opened, once the panel has read the levels and prices.
void GarageHandTutorial::Update() {
  if (!_cardIn) return;
  // Affordability is tested only while _pointing is still 0, before the hand first moves; later
  // changes in price or money do not stop the hand here.
  if (_pointing == 0.0f && !AnythingAffordable()) {
    ShowContinue();
    gameObject()->SetActive(false);
    return;
  }
  _pointing += Time::DeltaTime();
  if (auto* rect = GetComponent<RectTransform>()) {
    // The rest position is taken once, before the first move. Each frame's offset is measured from
    // it, so the movement cannot drift.
    if (!_hasRestAt) {
      _restAt = rect->AnchoredPosition();
      _hasRestAt = true;
    }
    // The cosine gives a smooth press: no offset at the start, the full PressDepth down after half
    // a PressPeriod, and back at rest after a whole one.
    const float phase = 2.0f * 3.14159265f * _pointing / PressPeriod;
    rect->SetAnchoredPosition(_restAt - Vec2(0.0f, PressDepth * 0.5f * (1.0f - std::cos(phase))));
  }
  // True on every later frame too; ShowContinue does nothing once the control is active.
  if (_pointing >= _pointTime) ShowContinue();
}

bool GarageHandTutorial::AnythingAffordable() {
  std::vector<SkillUpdater*> skills;
  for (const Ref<SkillUpdater>& s : _skills)
    if (s) skills.push_back(s.Get());
  // The search is used only when the list itself is empty. A list holding nothing but unset
  // references leaves no skills, and the answer is false.
  if (_skills.empty()) skills = FindObjectsOfType<SkillUpdater>();
  const int money = PlayerStats::MoneyCount();
  // A price equal to the money counts as affordable, and a skill at its top level is passed over
  // without asking its price.
  for (SkillUpdater* skill : skills)
    if (!skill->IsMaxLeveleReached() && skill->CalculateCost() <= money) return true;
  return false;
}

void GarageHandTutorial::ShowContinue() {
  if (_continueButton && !_continueButton->ActiveSelf()) _continueButton->SetActive(true);
}

void GarageHandTutorial::OnMoneyRecount(int value) {
  // With a reference of 500, a report of 650 raises it to 650, and a following 600 is then a
  // purchase although it is above 500.
  if (value < _moneyOnStart) {
    PlayerStats::SetHasBoughtUpgrades(true);
    ShowContinue();
    gameObject()->SetActive(false);
    return;
  }
  _moneyOnStart = value;
}
