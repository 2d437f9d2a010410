#include "menu/PauseMenu.h"

#include "menu/MenuLayout.h"
#include "menu/SettingsPanel.h"
#include "platform/audio/Mixer.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/input/Input.h"
#include "platform/scene/Find.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "player/CarPlayer.h"
#include "progress/SaveLoadHandler.h"
#include "progress/SaveSystem.h"

namespace {
constexpr int kSortingOrder =
    500;  // over every screen (the black panel is 20), under the demo finger
constexpr int kFramesBetweenSearches = 30;
constexpr float kControlSize = 130.0f;  // canvas units: a thumb's target
const Color kBackdrop{0.02f, 0.02f, 0.04f, 0.75f};
const Color kControlPlate{0.05f, 0.05f, 0.07f, 0.6f};
const Vec2 kButtonSize{640.0f, 150.0f};

// The pause symbol: two upright bars on a dark round plate, at the top right under the
// money counter, the race's progress strip and its lap count, right of the gauges and above the
// steering area and the start lamps.
Button* MakeControl(Transform* canvas) {
  GameObject* control = MenuLayout::Box(canvas, "PauseButton", Vec2(1.0f),
                                        Vec2(-40.0f - kControlSize / 2, -460.0f - kControlSize / 2),
                                        Vec2(kControlSize));
  MenuLayout::Plate(control, kControlPlate, kControlSize / 2);
  for (float x : {-20.0f, 20.0f}) {
    GameObject* bar =
        MenuLayout::Box(control->transform(), "Bar", Vec2(0.5f), Vec2(x, 0.0f), Vec2(22, 64));
    MenuLayout::Plate(bar, MenuLayout::kLight, 6.0f)->SetRaycastTarget(false);
  }
  return control->AddComponent<Button>();
}
}  // namespace

void PauseMenu::Describe(TypeInfo<PauseMenu>& t) {
  t.Method("Pause", &PauseMenu::Pause);
  t.Method("Resume", &PauseMenu::Resume);
  t.Method("RestartRace", &PauseMenu::RestartRace);
}

template struct RegisteredType<PauseMenu>;

PauseMenu* PauseMenu::Create() {
  GameObject* root = GameObject::Create("PauseMenu");
  GameObject::DontDestroyOnLoad(root);
  root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
  auto* menu = root->AddComponent<PauseMenu>();
  Transform* canvas = root->transform();
  menu->_control = MakeControl(canvas);
  menu->_control->onClick.AddListener([menu] { menu->Pause(); });

  GameObject* screen = MenuLayout::Fill(canvas, "PauseScreen");
  MenuLayout::Plate(screen, kBackdrop, 0.0f);
  screen->AddComponent<Button>()->SetInteractable(false);  // the game below takes no touch
  Transform* s = screen->transform();
  MenuLayout::Words(MenuLayout::Box(s, "Title", Vec2(0.5f), Vec2(0, 380), Vec2(900, 140)), "PAUSED",
                    120, MenuLayout::kLight);
  menu->_resume = MenuLayout::LabelledButton(s, "Resume", Vec2(0, 150), kButtonSize, "RESUME",
                                             MenuLayout::kPrimary, MenuLayout::kDark);
  menu->_restart =
      MenuLayout::LabelledButton(s, "Restart", Vec2(0, -50), kButtonSize, "RESTART RACE",
                                 MenuLayout::kSecondary, MenuLayout::kLight);
  menu->_settingsButton =
      MenuLayout::LabelledButton(s, "SettingsButton", Vec2(0, -250), kButtonSize, "SETTINGS",
                                 MenuLayout::kSecondary, MenuLayout::kLight);
  menu->_resume->onClick.AddListener([menu] { menu->Resume(); });
  menu->_restart->onClick.AddListener([menu] { menu->RestartRace(); });
  menu->_settingsButton->onClick.AddListener([menu] { menu->OpenSettings(); });
  screen->SetActive(false);
  menu->_screen = screen;

  menu->_settings = SettingsPanel::Build(canvas);
  menu->_settingsClosed = menu->_settings->Closed.Subscribe([menu] { menu->CloseSettings(); });
  return menu;
}

void PauseMenu::Awake() { s_current = this; }

void PauseMenu::OnDestroy() {
  if (_paused) Hold(false);
  if (s_current.Get() == this) s_current = nullptr;
}

// The player's car while its race is on (the pit stop included), looked for again when
// the scene changes and now and then while there is none.
CarPlayer* PauseMenu::RacingCar() {
  const int scene = SceneManager::ActiveSceneIndex();
  if (scene != _carScene) {
    _carScene = scene;
    _car = nullptr;
    _framesUntilSearch = 0;
  }
  if (!_car && --_framesUntilSearch <= 0) {
    _framesUntilSearch = kFramesBetweenSearches;
    _car = FindObjectOfType<CarPlayer>();
  }
  CarPlayer* car = _car.Get();
  return car && car->IsActiveAndEnabled() && !car->IsRaceFinished() ? car : nullptr;
}

bool PauseMenu::ControlShown() const { return _control && _control->gameObject()->ActiveSelf(); }

bool PauseMenu::SettingsOpen() const { return _settings && _settings->gameObject()->ActiveSelf(); }

void PauseMenu::Update() {
  const bool racing = RacingCar() != nullptr;
  // A card that stops the game waits for its own tap; the control comes back after it.
  const bool offered = racing && !_paused && Time::TimeScale() > 0.0f;
  if (_control && _control->gameObject()->ActiveSelf() != offered)
    _control->gameObject()->SetActive(offered);
  const bool escape = Input::GetKeyDown(Key::Escape);
  if (!escape && !Input::GetKeyDown(Key::P)) return;
  if (!_paused) {
    if (offered) Pause();
  } else if (SettingsOpen() && escape) {
    CloseSettings();
  } else {
    Resume();
  }
}

void PauseMenu::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus && RacingCar()) Pause();
}

void PauseMenu::OnApplicationPause(bool paused) {
  if (paused && RacingCar()) Pause();
}

void PauseMenu::Hold(bool held) {
  Time::SetPaused(held);
  Mixer::Global().SetHeld(held);
}

void PauseMenu::Pause() {
  if (_paused || !RacingCar()) return;
  _paused = true;
  Hold(true);
  // A finger that was steering lets go, as when the window loses focus.
  Input::FeedCancelAll();
  if (_control) _control->gameObject()->SetActive(false);
  if (_screen) _screen->SetActive(true);
  SaveSystem::SaveData(SaveLoadHandler::FromPlayerStats());
}

void PauseMenu::Resume() {
  if (!_paused) return;
  _paused = false;
  if (_settings) _settings->gameObject()->SetActive(false);
  if (_screen) _screen->SetActive(false);
  Hold(false);
}

void PauseMenu::RestartRace() {
  CarPlayer* car = RacingCar();
  const Scene* scene = car ? car->gameObject()->GetScene() : nullptr;
  const int track = scene ? scene->BuildIndex() : -1;
  Resume();
  if (track < 0) return;
  _car = nullptr;
  SceneManager::LoadSceneAsync(track, LoadSceneMode::Single);
}

void PauseMenu::OpenSettings() {
  if (!_paused || !_settings) return;
  if (_screen) _screen->SetActive(false);
  _settings->gameObject()->SetActive(true);
}

void PauseMenu::CloseSettings() {
  if (_settings) _settings->gameObject()->SetActive(false);
  if (_paused && _screen) _screen->SetActive(true);
}
