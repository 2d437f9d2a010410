#include "scenes/SceneLoader.h"

#include <string>

#include "pitstop/CarPitstopEvents.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/ContentError.h"
#include "platform/core/Debug.h"
#include "platform/effects/AudioListener.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "progress/PlayerStats.h"
#include "scenes/GameScenes.h"

namespace {
constexpr double kLoadingScreenWait = 0.5;  // seconds before a full scene change
constexpr double kBlackPanelWait = 1.0;     // seconds before the pit stop comes or goes
constexpr double kAfterUnloadWait = 0.5;    // seconds after the pit stop has gone

// The listener on a camera object or one of its children. Inactive objects count: the
// pit-stop camera hands the sound back while its scene is going away.
AudioListener* ListenerOf(GameObject* camera) {
  return camera ? camera->GetComponentInChildren<AudioListener>(true) : nullptr;
}

// Whether the build list has scene `index` (-1: a scene it does not list); if not, says so
// and the current scene goes on (a black screen or a stuck routine would lose the race).
bool InBuild(int index, const std::string& what) {
  std::string problem;
  try {
    if (index >= 0 && index < SceneManager::SceneCountInBuildSettings()) return true;
    problem = "is not in the build list";
  } catch (const ContentError& e) {
    problem = std::string("cannot be looked up: ") + e.what();
  }
  Debug::LogError("SceneLoader: " + what + " " + problem);
  return false;
}

std::string SceneNumber(int index) { return "(scene " + std::to_string(index) + ")"; }
}  // namespace

void SceneLoader::Describe(TypeInfo<SceneLoader>& t) {
  t.Field("_loadingScreen", &SceneLoader::_loadingScreen);
  t.Field("_blackPanel", &SceneLoader::_blackPanel);
  t.Field("_mainCamera", &SceneLoader::_mainCamera);
  t.Field("_onPitstopUnloaded", &SceneLoader::_onPitstopUnloaded);
  t.Field("_onPitstopLoaded", &SceneLoader::_onPitstopLoaded);
  t.Field("_moneyUpdater", &SceneLoader::_moneyUpdater);
  t.Field("_inGame", &SceneLoader::_inGame);
  t.Field("_exitButton", &SceneLoader::_exitButton);
  t.Field("_dragArea", &SceneLoader::_dragArea);
  t.Method("LoadPitStop", &SceneLoader::LoadPitStop);
  t.Method("UnloadPitstop", &SceneLoader::UnloadPitstop);
  t.Method("SwapCameras", &SceneLoader::SwapCameras);
  t.Method("LoadNextRaceScene", &SceneLoader::LoadNextRaceScene);
  t.Method("LoadSceneAsynchron", &SceneLoader::LoadSceneAsynchron);
}

template struct RegisteredType<SceneLoader>;

void SceneLoader::Awake() {
  if (!s_instance) {
    s_instance = this;
    IPitstopCameraHost::Register(this);
  } else if (s_instance.Get() != this) {
    GameObject::Destroy(gameObject());
  }
  if (_blackPanel) _imageFade = _blackPanel->GetComponent<TweenImageFade>();
  _activeCamera = _mainCamera;
}

// A loader on its way out (a second one in the scene) listens to nothing.
void SceneLoader::OnEnable() {
  if (s_instance.Get() != this) return;
  _carDroveOut = CarPitstopEvents::CarDroveOut.Subscribe([this] { UnloadPitstop(); });
  if (_moneyUpdater)
    _moneyTransfered = _moneyUpdater->MoneyTransfered().Subscribe([this] { LoadGarageScene(); });
}

// Read once every object of the scene exists, so the scene's save handler has loaded. A
// stored number that is no race track (a damaged or foreign save) would send the rotation
// to a scene that does not exist: the track being played stands in for it.
void SceneLoader::Start() {
  _lastRaceTrackSceneIndex = PlayerStats::LastRaceTrackSceneIndex();
  if (GameScenes::IsRaceTrack(_lastRaceTrackSceneIndex)) return;
  const Scene* scene = gameObject()->GetScene();
  const int playing = scene ? scene->BuildIndex() : -1;
  _lastRaceTrackSceneIndex = GameScenes::IsRaceTrack(playing) ? playing : GameScenes::FirstTrack();
}

void SceneLoader::OnDisable() {
  _carDroveOut.Reset();
  _moneyTransfered.Reset();
}

void SceneLoader::LoadPitStop() { StartRoutine(LoadSceneAdditivelyAsync(GameScenes::PitStop())); }

void SceneLoader::UnloadPitstop() {
  if (_blackPanel) _blackPanel->SetActive(true);
  if (_imageFade) _imageFade->FadeIn();
  StartRoutine(UnloadSceneAsync(GameScenes::PitStop()));
}

void SceneLoader::SetPitstopCamera(GameObject* camera) {
  _pitstopCamera = camera;
  _disabledCamera = camera;
}

void SceneLoader::SwapCameras() {
  if (!_activeCamera) return;
  AudioListener* active = ListenerOf(_activeCamera.Get());
  if (!active) return;
  AudioListener* other = ListenerOf(_disabledCamera.Get());
  active->SetEnabled(false);
  if (!other) return;
  other->SetEnabled(true);
  std::swap(_activeCamera, _disabledCamera);
}

void SceneLoader::LoadGarageScene() {
  PlayerStats::SetLastRaceTrackSceneIndex(GameScenes::NextRaceTrack(_lastRaceTrackSceneIndex));
  const int garage = GameScenes::Garage();
  if (!InBuild(garage, std::string("the garage (") + GameScenes::kGaragePath + ")")) return;
  StartRoutine(LoadSceneAsync(_loadingScreen, garage));
}

void SceneLoader::LoadNextRaceScene() {
  const int next = GameScenes::NextRaceTrack(_lastRaceTrackSceneIndex);
  PlayerStats::SetLastRaceTrackSceneIndex(next);
  StartRoutine(LoadSceneAsync(_loadingScreen, next));
}

void SceneLoader::LoadSceneAsynchron(int index) {
  StartRoutine(LoadSceneAsync(_loadingScreen, index));
}

Routine SceneLoader::LoadSceneAsync(Ref<TweenImageFade> loadingScreen, int sceneIndex) {
  if (!InBuild(sceneIndex, "the next scene " + SceneNumber(sceneIndex))) co_return;
  if (loadingScreen) {
    loadingScreen->gameObject()->SetActive(true);
    loadingScreen->FadeIn();
  }
  co_await Wait(kLoadingScreenWait);
  auto load = SceneManager::LoadSceneAsync(sceneIndex, LoadSceneMode::Single);
  // The new scene replaces this one, and this routine ends with its loader.
  while (!load->IsDone()) co_await NextFrame();
}

Routine SceneLoader::LoadSceneAdditivelyAsync(int sceneIndex) {
  if (!InBuild(sceneIndex, std::string("the pit stop (") + GameScenes::kPitStopPath + ")"))
    co_return;
  if (_blackPanel) _blackPanel->SetActive(true);
  if (_imageFade) _imageFade->FadeIn();
  if (_inGame) _inGame->CardOut();
  if (_exitButton) _exitButton->OnPitstopEnter();
  // The pit stop's joystick takes the finger: the race's steering must not read it.
  if (_dragArea) _dragArea->SetActive(false);
  co_await Wait(kBlackPanelWait);
  auto load = SceneManager::LoadSceneAsync(sceneIndex, LoadSceneMode::Additive);
  while (!load->IsDone()) co_await NextFrame();
  // The pit-stop camera has registered itself as its scene came up.
  SwapCameras();
  _onPitstopLoaded.Invoke();
  if (_imageFade) _imageFade->FadeOut();
}

Routine SceneLoader::UnloadSceneAsync(int sceneIndex) {
  if (_blackPanel) _blackPanel->SetActive(true);
  if (_imageFade) _imageFade->FadeIn();
  if (_inGame) _inGame->CardIn();
  if (_exitButton) _exitButton->OnPitstopExit();
  co_await Wait(kBlackPanelWait);
  auto unload = SceneManager::UnloadSceneAsync(sceneIndex);
  while (!unload->IsDone()) co_await NextFrame();
  co_await Wait(kAfterUnloadWait);
  if (_dragArea) _dragArea->SetActive(true);
  _onPitstopUnloaded.Invoke();
  if (_imageFade) _imageFade->FadeOut();
}
