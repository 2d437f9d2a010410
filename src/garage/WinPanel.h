#pragma once
// The result panel's medal: on the player's finish it shows the picture for the place
// (gold, silver, bronze, or the one for any other place) with the place number in it.
#include <map>

#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"

class PlaceTracker;
class Text;
class UIImage;

class WinPanel : public Behaviour {
 public:
  /// Refreshes the player's place and shows its medal.
  void OnRaceFinished();

  void Awake() override;

  static void Describe(TypeInfo<WinPanel>& t);

 private:
  Ref<PlaceTracker> _placeTracker;
  Ref<UIImage> _winMedal;
  // The medal pictures: images whose sprite, outline and colour the medal takes on.
  Ref<UIImage> _firstPlace;
  Ref<UIImage> _secondPlace;
  Ref<UIImage> _thirdPlace;
  Ref<UIImage> _otherPlace;
  Ref<Text> _placeNumber;
  std::map<int, Ref<UIImage>> _placeSprites;
};
