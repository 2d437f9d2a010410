#pragma once
// A full-screen tutorial card that pauses the game while it is shown. A tap closes it,
// but only after a short delay, so a tap meant for the game does not dismiss it unread.
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/IPointerHandler.h"

class PitstopTutorialPanel : public Behaviour, public IPointerHandler {
 public:
  /// True when the card was hidden more than `timeBetween` seconds of game time ago.
  bool CanBeOpen(float timeBetween) const;
  /// Shows the card (which pauses the game); nothing when it is shown already.
  void Open();

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& data) override;

  static void Describe(TypeInfo<PitstopTutorialPanel>& t);

 private:
  double _cardOpenTime = 0.0;    // real seconds, when shown
  float _inputDelayTime = 1.0f;  // seconds before a tap closes the card
  double _cardClosedTime = 0.0;  // game seconds, when hidden
};
