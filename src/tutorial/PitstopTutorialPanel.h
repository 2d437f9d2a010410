#pragma once
// A full-screen pausing card: while it is shown the game stands still; a tap after a
// short delay closes it. The race tutorial spaces its cards by the time since the last
// one was closed.
#include "platform/content/Registry.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/IPointerHandler.h"

class PitstopTutorialPanel : public Behaviour, public IPointerHandler {
 public:
  /// The card was last hidden more than `timeBetween` seconds of game time ago.
  bool CanBeOpen(float timeBetween) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& data) override;

  static void Describe(TypeInfo<PitstopTutorialPanel>& t);

 private:
  float _cardOpenTime = 0;    // real-time seconds when shown
  float _inputDelayTime = 1;  // seconds before a tap closes the card
  float _cardClosedTime = 0;  // game-time seconds when hidden
};
