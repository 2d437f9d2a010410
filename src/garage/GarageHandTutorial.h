#pragma once
// The first visit to the garage: a hand points at an upgrade until the first purchase.
// The continue control is never out of reach: it shows at once when nothing is
// affordable (the hand, with nothing to point at, goes), otherwise once the hand has
// pointed for a while, and at the first purchase.
#include <vector>

#include "garage/SkillUpdater.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class GarageHandTutorial : public Behaviour {
 public:
  static constexpr float DefaultPointTime = 3.0f;  ///< seconds of pointing before continue
  static constexpr float PressPeriod = 0.8f;       ///< seconds of one press of the finger
  static constexpr float PressDepth = 18.0f;       ///< canvas pixels the hand moves down

  /// A drop below the money at the start is a purchase; a rise moves the reference.
  void OnMoneyRecount(int value);

  /// Requires `_continueButton` (a content error otherwise) and listens to the money from
  /// the start, so the money manager's first report sets the reference.
  void Awake() override;
  /// The saved progress is loaded by now: a player who has bought before sees no hand.
  void Start() override;
  /// Once the skill card has come in: presses towards the button, and shows continue
  /// when nothing can be bought or the hand has pointed long enough.
  void Update() override;
  void OnDisable() override;

  static void Describe(TypeInfo<GarageHandTutorial>& t);

 private:
  bool AnythingAffordable();
  void ShowContinue();

  Ref<GameObject> _continueButton;
  std::vector<Ref<SkillUpdater>> _skills;  // empty: every skill of the scene
  float _pointTime = DefaultPointTime;     // seconds
  int _moneyOnStart = 0;
  bool _cardIn = false;     // the car has driven in and the skill card opened
  float _pointing = 0.0f;   // seconds since the card opened
  bool _hasRestAt = false;  // the hand's resting place is known
  Vec2 _restAt{0.0f};       // its anchored position at rest
  Subscription _moneyRecount;
  Subscription _carDroveIn;
};
