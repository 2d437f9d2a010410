/*
 * Builds the settings screen and keeps its labels in step with GameSettings. A press changes only
 * the stored setting; the labels follow through the Changed event, which the panel listens to
 * while it is enabled. Back just raises Closed, and hiding the screen is left to whoever
 * subscribed.
 */
#include "menu/SettingsPanel.h"

#include "menu/MenuLayout.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/GameSettings.h"

namespace {
const Color kBackdrop{0.02f, 0.02f, 0.04f, 0.85f};
const Vec2 kRowSize{820.0f, 140.0f};

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }
}  // namespace

// No fields come from content, since Build sets the button references.
void SettingsPanel::Describe(TypeInfo<SettingsPanel>&) {}

SettingsPanel* SettingsPanel::Build(Transform* parent) {
  GameObject* screen = MenuLayout::Fill(parent, "Settings");
  MenuLayout::Plate(screen, kBackdrop, 0.0f);
  screen->AddComponent<Button>()->SetInteractable(false);  // the game below takes no touch
  auto* panel = screen->AddComponent<SettingsPanel>();
  Transform* t = screen->transform();
  MenuLayout::Words(MenuLayout::Box(t, "Title", Vec2(0.5f), Vec2(0, 440), Vec2(900, 140)),
                    "SETTINGS", 100, MenuLayout::kLight);
  // The four setting buttons start with empty labels, because ShowValues writes the full text each
  // time the panel is enabled.
  panel->_sound = MenuLayout::LabelledButton(t, "Sound", Vec2(0, 260), kRowSize, "",
                                             MenuLayout::kSecondary, MenuLayout::kLight);
  panel->_vibration = MenuLayout::LabelledButton(t, "Vibration", Vec2(0, 90), kRowSize, "",
                                                 MenuLayout::kSecondary, MenuLayout::kLight);
  panel->_motion = MenuLayout::LabelledButton(t, "ReducedMotion", Vec2(0, -80), kRowSize, "",
                                              MenuLayout::kSecondary, MenuLayout::kLight);
  panel->_joystick = MenuLayout::LabelledButton(t, "Joystick", Vec2(0, -250), kRowSize, "",
                                                MenuLayout::kSecondary, MenuLayout::kLight);
  panel->_back = MenuLayout::LabelledButton(t, "Back", Vec2(0, -480), Vec2(560, 150), "BACK",
                                            MenuLayout::kPrimary, MenuLayout::kDark);
  // The handlers read the setting at the moment of the press, so they turn over the current value
  // even if it was changed elsewhere.
  panel->_sound->onClick.AddListener([] { GameSettings::SetSoundOn(!GameSettings::SoundOn()); });
  panel->_vibration->onClick.AddListener(
      [] { GameSettings::SetVibrationOn(!GameSettings::VibrationOn()); });
  panel->_motion->onClick.AddListener(
      [] { GameSettings::SetReducedMotion(!GameSettings::ReducedMotion()); });
  panel->_joystick->onClick.AddListener([] {
    GameSettings::SetJoystick(GameSettings::Joystick() == JoystickSide::Left ? JoystickSide::Right
                                                                             : JoystickSide::Left);
  });
  panel->_back->onClick.AddListener([panel] { panel->Closed.Invoke(); });
  // Hidden only once everything is built and wired; the owner shows the screen by activating its
  // object.
  screen->SetActive(false);
  return panel;
}

template struct RegisteredType<SettingsPanel>;

// Changes made while the panel was disabled were not heard, so the labels are also refreshed once
// here.
void SettingsPanel::OnEnable() {
  _changed = GameSettings::Changed.Subscribe([this] { ShowValues(); });
  ShowValues();
}

// Ends the subscription, whose callback holds a bare pointer to this panel.
void SettingsPanel::OnDisable() { _changed.Reset(); }

void SettingsPanel::ShowValues() {
  // A button that is missing or has no label is skipped, so this can run before Build has made the
  // buttons.
  const auto show = [](Button* button, const std::string& text) {
    if (Text* label = MenuLayout::LabelOf(button)) label->SetText(text);
  };
  // The first operand is made a std::string because two C strings cannot be joined with +. With
  // sound on the label reads "SOUND: ON".
  show(_sound.Get(), std::string("SOUND: ") + OnOff(GameSettings::SoundOn()));
  show(_vibration.Get(), std::string("VIBRATION: ") + OnOff(GameSettings::VibrationOn()));
  show(_motion.Get(), std::string("REDUCED MOTION: ") + OnOff(GameSettings::ReducedMotion()));
  show(_joystick.Get(), std::string("JOYSTICK: ") +
                            (GameSettings::Joystick() == JoystickSide::Left ? "LEFT" : "RIGHT"));
}
