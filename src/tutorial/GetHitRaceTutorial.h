#pragma once
// The first step: once the player's car is hit, the fire-resistance gauge lights up and
// its icon pulses; the step ends with the pulse.
#include "core/TweenScaleBlob.h"
#include "platform/math/Math.h"
#include "platform/scene/Object.h"
#include "platform/ui/UIImage.h"
#include "tutorial/IRaceTutorial.h"

class CarPlayer;

class GetHitRaceTutorial final : public IRaceTutorial {
 public:
  GetHitRaceTutorial(CarPlayer* carPlayer, TweenScaleBlob* fireResistanceIcon, Color onHitColor,
                     Color regularColor, UIImage* fill);

  bool StartCondition() const override;
  bool EndCondition() const override { return _canTransitionToNext; }
  void StartTutorial() override;
  void Tick() override {}
  void EndTutorial() override;

 private:
  Ref<CarPlayer> _carPlayer;
  Ref<TweenScaleBlob> _fireResistanceIconToBlob;
  bool _canTransitionToNext = false;
  Color _onHitColor;
  Color _regularColor;
  Ref<UIImage> _fill;
};
