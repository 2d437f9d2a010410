/*
 * Shows the player's place as it is raised by PlaceTracker. Awake finds the number's text on the
 * same object, and the subscription lasts only while the component is enabled. A place raised
 * while it is disabled is not caught up on enabling; the next event or a direct UpdateText call
 * refreshes the display.
 */
#include "race/PlaceTextUpdater.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "race/PlaceTracker.h"

void PlaceTextUpdater::Describe(TypeInfo<PlaceTextUpdater>& t) {
  t.Field("_lettersTextBox", &PlaceTextUpdater::_lettersTextBox);
  t.Field("_placeTrackerNumber", &PlaceTextUpdater::_placeTrackerNumber);
  t.Method("UpdateText", &PlaceTextUpdater::UpdateText);
}

template struct RegisteredType<PlaceTextUpdater>;

void PlaceTextUpdater::Awake() { _numberTextBox = GetComponent<Text>(); }

void PlaceTextUpdater::OnEnable() {
  _placeSub = PlaceTracker::OnPlaceUpdated.Subscribe([this](int place) { UpdateText(place); });
}

void PlaceTextUpdater::OnDisable() { _placeSub.Reset(); }

std::string PlaceTextUpdater::OrdinalLetters(int place) {
  switch (place) {
    case 1:
      return "ST";
    case 2:
      return "ND";
    case 3:
      return "RD";
    default:
      return "TH";  // every other value, 21 and 0 included
  }
}

// Reads the text boxes themselves rather than a stored place, so it also reflects text set
// elsewhere.
std::string PlaceTextUpdater::Shown() const {
  std::string shown = _numberTextBox ? _numberTextBox->GetText() : "";
  if (_lettersTextBox) shown += _lettersTextBox->GetText();
  return shown;
}

void PlaceTextUpdater::UpdateText(int newPlace) {
  // The number's text is required: without it the two other texts stay unchanged too.
  if (!_numberTextBox) return;
  const std::string number = std::to_string(newPlace);
  _numberTextBox->SetText(number);
  if (_placeTrackerNumber) _placeTrackerNumber->SetText(number);
  if (_lettersTextBox) _lettersTextBox->SetText(OrdinalLetters(newPlace));
}
