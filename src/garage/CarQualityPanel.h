#pragma once
// The car-quality card: the figures of the four skills on the current body, its name
// and its number.
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"
#include "progress/CarSkinManager.h"

class CarQualityPanel : public Behaviour {
 public:
  void HideStats();
  void UpdateCarQualityPanel();
  /// The figure shown for a skill level on a body (a gauge's maximum over ten).
  static float CalculateStatLevel(int statLevel, float baseStatValue, int carIndex);

  /// At creation: the card may be hidden before its first frame, and the figures arrive
  /// as soon as it opens.
  void Awake() override { HideStats(); }

  static void Describe(TypeInfo<CarQualityPanel>& t);

 private:
  Ref<Text> _fireResistanceValue;
  Ref<Text> _fuelValue;
  Ref<Text> _tiresValue;
  Ref<Text> _pitStopSpeedValue;
  Ref<Text> _carName;
  Ref<Text> _carIndex;
  Ref<CarSkinManager> _skinManager;
};
