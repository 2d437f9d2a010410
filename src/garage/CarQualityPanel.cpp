/*
 * Fills the car-quality card from PlayerStats and the player's skin. Three figures go through
 * CalculateStatLevel and WholeNumber, while the pit-stop figure is a plain sum of integers. The
 * name and number come last because they need a skin, which may be missing. HideStats blanks the
 * figures and the name until the next update.
 */
#include "garage/CarQualityPanel.h"

#include <cmath>
#include <string>

#include "core/StatMaxima.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Find.h"
#include "progress/PlayerStats.h"

namespace {

// An unset reference is skipped, so a card may do without some of its texts.
void Write(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// "F0": a whole number, halves away from zero.
std::string WholeNumber(float value) {
  // 2.5 becomes "3". The cast to an integer keeps std::to_string from adding six decimals.
  return std::to_string(static_cast<long long>(std::round(static_cast<double>(value))));
}

}  // namespace

void CarQualityPanel::Describe(TypeInfo<CarQualityPanel>& t) {
  t.Field("_fireResistanceValue", &CarQualityPanel::_fireResistanceValue);
  t.Field("_fuelValue", &CarQualityPanel::_fuelValue);
  t.Field("_tiresValue", &CarQualityPanel::_tiresValue);
  t.Field("_pitStopSpeedValue", &CarQualityPanel::_pitStopSpeedValue);
  t.Field("_carName", &CarQualityPanel::_carName);
  t.Field("_carIndex", &CarQualityPanel::_carIndex);
  t.Field("_skinManager", &CarQualityPanel::_skinManager);
  t.Method("HideStats", &CarQualityPanel::HideStats);
  t.Method("UpdateCarQualityPanel", &CarQualityPanel::UpdateCarQualityPanel);
}

template struct RegisteredType<CarQualityPanel>;

void CarQualityPanel::HideStats() {
  for (const Ref<Text>* text :
       {&_fireResistanceValue, &_fuelValue, &_tiresValue, &_pitStopSpeedValue, &_carName})
    Write(*text, "");
}

void CarQualityPanel::UpdateCarQualityPanel() {
  const int car = PlayerStats::CarSkinIndex();
  Write(_fireResistanceValue,
        WholeNumber(CalculateStatLevel(PlayerStats::CarDurabilityLevel(), 0, car)));
  Write(_fuelValue, WholeNumber(CalculateStatLevel(PlayerStats::GasTankCapacityLevel(), 0, car)));
  Write(_tiresValue, WholeNumber(CalculateStatLevel(PlayerStats::TireDurabilityLevel(), 0, car)));
  // Each car index adds four to the level: level 2 on car index 3 shows 14.
  Write(_pitStopSpeedValue, std::to_string(PlayerStats::PitstopSpeedLevel() + 4 * car));
  CarSkinManager* skins = _skinManager.Get();
  if (!skins) skins = CarSkinManager::Instance();
  if (!skins) skins = FindObjectOfType<CarSkinManager>(true);
  const AssetRef<CarSkin> skin = skins ? skins->GetPlayerSkin() : nullptr;
  // Without a skin the four figures above are already updated, while the name and number keep
  // their previous text.
  if (!skin) return;
  Write(_carName, skin->CarName());
  // The index counts from zero and the card from one, so index 0 shows as "1".
  Write(_carIndex, std::to_string(skin->CarSkinIndex() + 1));
}

float CarQualityPanel::CalculateStatLevel(int statLevel, float, int carIndex) {
  // Dividing by a float keeps the fraction for WholeNumber to round: a maximum of 2508.24 gives
  // 250.824, shown as "251".
  return StatMaxima::Maximum(statLevel, carIndex, StatMaxima::GaugeFlatEnd) / 10.0f;
}
