#pragma once
// A race track's scene flow: the pit stop loaded on top of the race and unloaded again
// behind a black panel, the garage after the prize, and the track rotation (GameScenes
// finds each scene by its path in the build list).
#include "core/IMoneyTransfer.h"
#include "core/IPitstopCameraHost.h"
#include "core/IPitstopExitControl.h"
#include "core/IPitstopLoader.h"
#include "core/TweenCard.h"
#include "core/TweenImageFade.h"
#include "platform/content/SceneEvent.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

class SceneLoader : public Behaviour, public IPitstopLoader, public IPitstopCameraHost {
 public:
  /// The live loader of the loaded race track, or nullptr.
  static SceneLoader* Instance() { return s_instance.Get(); }

  /// The player's car has stopped in its pit box: loads the pit stop on top.
  void LoadPitStop() override;
  /// The car has driven out of the pit box: unloads the pit stop.
  void UnloadPitstop();
  /// The pit-stop camera registers itself as it comes up.
  void SetPitstopCamera(GameObject* camera) override;
  /// Hands the audio listener from the active camera to the other one and swaps them.
  void SwapCameras() override;
  /// Stores the next track of the rotation and loads it.
  void LoadNextRaceScene();
  /// Loads scene `index` behind the loading screen.
  void LoadSceneAsynchron(int index);

  /// Fades in `loadingScreen` (if set), waits 0.5 s and loads `sceneIndex` replacing all.
  static Routine LoadSceneAsync(Ref<TweenImageFade> loadingScreen, int sceneIndex);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  static void Describe(TypeInfo<SceneLoader>& t);

 private:
  void LoadGarageScene();
  Routine LoadSceneAdditivelyAsync(int sceneIndex);
  Routine UnloadSceneAsync(int sceneIndex);

  static inline Ref<SceneLoader> s_instance;

  Ref<TweenImageFade> _loadingScreen;
  Ref<GameObject> _blackPanel;
  Ref<GameObject> _mainCamera;
  SceneEvent<> _onPitstopUnloaded;
  SceneEvent<> _onPitstopLoaded;
  Ref<IMoneyTransfer> _moneyUpdater;
  Ref<TweenCard> _inGame;
  Ref<IPitstopExitControl> _exitButton;
  Ref<TweenImageFade> _imageFade;  // the black panel's fade, looked up at creation
  Ref<GameObject> _activeCamera;   // carries the live audio listener
  Ref<GameObject> _disabledCamera;
  Ref<GameObject> _pitstopCamera;
  int _lastRaceTrackSceneIndex = 1;

  Subscription _carDroveOut;
  Subscription _moneyTransfered;
};
