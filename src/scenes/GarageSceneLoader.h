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

  void Awake() override;
  void Start() override;

  static void Describe(TypeInfo<GarageSceneLoader>& t);

 private:
  Ref<TweenImageFade> _loadingScreen;
  int _pitStopSceneIndex = 6;  // set at creation, whatever the scene holds
  int _garageSceneIndex = 5;   // set at creation, whatever the scene holds
  int _lastRaceTrackSceneIndex = 1;
};
