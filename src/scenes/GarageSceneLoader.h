#pragma once
// The garage's scene flow: its continue control opens the race track stored for the
// next race, behind the loading screen.
#include "core/TweenImageFade.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"

class GarageSceneLoader : public Behaviour {
 public:
  /// Loads the stored next race track.
  void LoadNextRaceScene();
  /// Loads scene `index` behind the loading screen.
  void LoadSceneAsynchron(int index);

  void Start() override;

  static void Describe(TypeInfo<GarageSceneLoader>& t);

 private:
  Ref<TweenImageFade> _loadingScreen;
  int _lastRaceTrackSceneIndex = 1;
};
