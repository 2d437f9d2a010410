#pragma once
// The place display: the number on this object's text, its English ordinal letters on a
// second text, and optionally the number repeated on a third.
#include <string>

#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

class PlaceTextUpdater : public Behaviour {
 public:
  /// Writes the place and its letters ("ST", "ND", "RD", else "TH").
  void UpdateText(int newPlace);
  /// The ordinal letters of a place.
  static std::string OrdinalLetters(int place);
  /// What the display reads now, number and letters ("3RD"; empty before the first place).
  std::string Shown() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<PlaceTextUpdater>& t);

 private:
  Ref<Text> _lettersTextBox;
  Ref<Text> _placeTrackerNumber;  // may be absent
  Ref<Text> _numberTextBox;       // the text on this object
  Subscription _placeSub;
};
