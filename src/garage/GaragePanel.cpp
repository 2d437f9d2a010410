/*
 * Opens and closes the skill panel in mirrored order. Open prepares the buttons and the skills
 * before it calls CardIn, so the card starts in with them ready; Close calls CardOut first and
 * then resets both. Unset references are skipped.
 */
#include "garage/GaragePanel.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void GaragePanel::Describe(TypeInfo<GaragePanel>& t) {
  t.Field("_garageTweenCard", &GaragePanel::_garageTweenCard);
  t.Field("_upgradeButtons", &GaragePanel::_upgradeButtons);
  t.Field("_skillUpdaters", &GaragePanel::_skillUpdaters);
  t.Method("Open", &GaragePanel::Open);
  t.Method("Close", &GaragePanel::Close);
}

template struct RegisteredType<GaragePanel>;

void GaragePanel::Open() {
  for (const auto& button : _upgradeButtons)
    if (button) button->FirstInit();
  for (const auto& skill : _skillUpdaters)
    if (skill) skill->Init();
  if (_garageTweenCard) _garageTweenCard->CardIn();
}

void GaragePanel::Close() {
  if (_garageTweenCard) _garageTweenCard->CardOut();
  for (const auto& button : _upgradeButtons)
    if (button) button->ResetButton();
  for (const auto& skill : _skillUpdaters)
    if (skill) skill->Reset();
}
