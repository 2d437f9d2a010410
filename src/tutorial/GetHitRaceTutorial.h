#pragma once
// The first step, from the start of the race: once the player's car is hit, the hit burns
// it (a fire the first pit stop then teaches to put out), the fire-resistance gauge
// lights up, its icon pulses and a prompt says what bumps cost; the step ends with the
// pulse, once the prompt has been read. A player who keeps clear of the field has the
// nearest tutorial car sent to meet them (once past the whole field, or after a while); a
// player never hit even so is shown the gauge all the same after a while, and the same
// fire breaks out (as it does when the pit lane comes first), so the first pit stop always
// has one to teach.
#include "core/TweenScaleBlob.h"
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/UIImage.h"
#include "tutorial/IRaceTutorial.h"

class CarPlayer;
class TutorialCarAI;

class GetHitRaceTutorial final : public IRaceTutorial {
 public:
  static constexpr float kCallCarAfter = 8.0f;   ///< race seconds without a hit
  static constexpr float kGiveUpAfter = 30.0f;   ///< race seconds without a hit
  static constexpr float kFireShare = 0.75f;     ///< the hit leaves this much fire health
  static constexpr float kPromptSeconds = 3.0f;  ///< the prompt stays at least this long
  static constexpr float kPassedBy = 8.0f;  ///< path units ahead of the last car: past the field
  static constexpr float kNearlyThere = 25.0f;  ///< path units: a sent car about to meet

  /// `prompt` (may be null) is shown while the gauge is pointed out.
  GetHitRaceTutorial(CarPlayer* carPlayer, TweenScaleBlob* fireResistanceIcon, Color onHitColor,
                     Color regularColor, UIImage* fill, GameObject* prompt);

  /// The race has started, or the car is hit already.
  bool StartCondition() const override;
  bool EndCondition() const override;
  void StartTutorial() override;
  void Tick() override;
  void EndTutorial() override;
  /// Ends at once, unless a car sent to the player is about to meet it.
  void GiveWay() override;

  /// The tutorial car sent to the player, or null.
  TutorialCarAI* CalledCar() const { return _calledCar.Get(); }
  bool WasHit() const { return _wasHit; }

 private:
  void BreakOutFire();
  bool AheadOfTheField() const;
  void CallNearestCar();
  void PointAtGauge(bool hit);

  Ref<CarPlayer> _carPlayer;
  Ref<TweenScaleBlob> _fireResistanceIconToBlob;
  bool _canTransitionToNext = false;
  Color _onHitColor;
  Color _regularColor;
  Ref<UIImage> _fill;
  Ref<GameObject> _prompt;
  Ref<TutorialCarAI> _calledCar;
  float _waited = 0;  // race seconds without a hit
  float _shown = -1;  // seconds the gauge has been pointed out; -1 before
  bool _wasHit = false;
  bool _gaveWay = false;
};
