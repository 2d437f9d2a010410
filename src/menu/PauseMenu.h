#pragma once
// The pause: a control in the race's and the pit stop's top-right corner (Escape or P on
// a keyboard), and a pause of its own when the window loses focus, is minimised or the
// page is hidden. While paused the game clock stands still (physics, the stopwatch,
// scaled tweens and animations, routines), the sound is held and progress is saved; the
// pause screen offers Resume, Restart race and Settings. Restart loads the race's track
// again from the start: the car comes as every race starts it, from the saved skills, and
// the progress made so far (money, levels, tutorial steps) stays as saved.
// One menu lives for the whole run, above every scene's interface.
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class Button;
class CarPlayer;
class SettingsPanel;

class PauseMenu : public Behaviour {
 public:
  /// Builds the menu (kept across scene loads).
  static PauseMenu* Create();
  /// The menu of this run, or nullptr.
  static PauseMenu* Current() { return s_current.Get(); }

  bool Paused() const { return _paused; }
  /// Whether the pause control is offered now (a race or its pit stop, no card waiting).
  bool ControlShown() const;
  /// Opens the pause screen, when a race is on; saves progress.
  void Pause();
  void Resume();
  /// Leaves the pause and loads the race's track from the start.
  void RestartRace();
  void OpenSettings();
  void CloseSettings();
  bool SettingsOpen() const;
  /// Whether the pause screen (Resume, Restart race, Settings) is up.
  bool ScreenShown() const { return _screen && _screen->ActiveSelf(); }

  Button* PauseControl() const { return _control.Get(); }
  Button* ResumeButton() const { return _resume.Get(); }
  Button* RestartButton() const { return _restart.Get(); }
  Button* SettingsButton() const { return _settingsButton.Get(); }
  SettingsPanel* Settings() const { return _settings.Get(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

  static void Describe(TypeInfo<PauseMenu>& t);

 private:
  CarPlayer* RacingCar();
  void Hold(bool held);

  static inline Ref<PauseMenu> s_current;

  Ref<Button> _control;
  Ref<GameObject> _screen;
  Ref<Button> _resume;
  Ref<Button> _restart;
  Ref<Button> _settingsButton;
  Ref<SettingsPanel> _settings;
  Subscription _settingsClosed;
  Ref<CarPlayer> _car;
  int _carScene = -2;  // the active scene the car was looked for in
  int _framesUntilSearch = 0;
  bool _paused = false;
};
