#pragma once
// The skill panel: opening initialises the buttons and skills and slides the card in;
// closing slides it out and resets them for the next opening.
#include <vector>

#include "core/TweenCard.h"
#include "garage/SkillUpdater.h"
#include "garage/UpgradeButton.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class GaragePanel : public Behaviour {
 public:
  void Open();
  void Close();

  static void Describe(TypeInfo<GaragePanel>& t);

 private:
  Ref<TweenCard> _garageTweenCard;
  std::vector<Ref<UpgradeButton>> _upgradeButtons;
  std::vector<Ref<SkillUpdater>> _skillUpdaters;
};
