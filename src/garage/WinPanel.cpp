/*
 * Turns the finishing place into the look of the result panel's medal. Awake maps the places to
 * pictures and finds the number's text under the medal; OnRaceFinished then refreshes the tracker,
 * picks a picture and copies its look onto the single medal image.
 */
#include "garage/WinPanel.h"

#include <string>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "race/PlaceTracker.h"

void WinPanel::Describe(TypeInfo<WinPanel>& t) {
  t.Field("_placeTracker", &WinPanel::_placeTracker);
  t.Field("_winMedal", &WinPanel::_winMedal);
  t.Field("_firstPlace", &WinPanel::_firstPlace);
  t.Field("_secondPlace", &WinPanel::_secondPlace);
  t.Field("_thirdPlace", &WinPanel::_thirdPlace);
  t.Field("_otherPlace", &WinPanel::_otherPlace);
  t.Method("OnRaceFinished", &WinPanel::OnRaceFinished);
}

template struct RegisteredType<WinPanel>;

void WinPanel::Awake() {
  _placeSprites = {{1, _firstPlace}, {2, _secondPlace}, {3, _thirdPlace}};
  if (_winMedal) _placeNumber = _winMedal->gameObject()->GetComponentInChildren<Text>(true);
}

void WinPanel::OnRaceFinished() {
  if (!_placeTracker || !_winMedal) return;
  // CurrentPlace is read only after this refresh, so the medal does not show an older place.
  _placeTracker->UpdatePlace();
  const int place = _placeTracker->CurrentPlace();
  auto it = _placeSprites.find(place);
  // A place outside the map, such as 4, takes _otherPlace. If the chosen picture is unset, the
  // medal keeps its present look and only the number changes.
  const UIImage* picture = it != _placeSprites.end() ? it->second.Get() : _otherPlace.Get();
  if (picture) {
    _winMedal->SetSprite(picture->Sprite());
    _winMedal->SetImageType(picture->GetImageType());
    _winMedal->SetCornerRadius(picture->CornerRadius());
    _winMedal->SetColor(picture->GetColor());
  }
  if (_placeNumber) _placeNumber->SetText(std::to_string(place));
}
