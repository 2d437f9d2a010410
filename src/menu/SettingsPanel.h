#pragma once
// The settings screen: one button per setting that shows its state and turns it over
// (sound, vibration, reduced motion, the pit stop's joystick side), and Back. The game
// has no music, so there is no music setting. Each press changes the setting at once
// (GameSettings writes it).
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class Button;
class Transform;

class SettingsPanel : public Behaviour {
 public:
  /// Builds the screen under `parent` (a full-screen rectangle), hidden.
  static SettingsPanel* Build(Transform* parent);

  Button* SoundButton() const { return _sound.Get(); }
  Button* VibrationButton() const { return _vibration.Get(); }
  Button* MotionButton() const { return _motion.Get(); }
  Button* JoystickButton() const { return _joystick.Get(); }
  Button* BackButton() const { return _back.Get(); }

  /// Raised when Back is pressed.
  Event<> Closed;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<SettingsPanel>& t);

 private:
  void ShowValues();

  Ref<Button> _sound;
  Ref<Button> _vibration;
  Ref<Button> _motion;
  Ref<Button> _joystick;
  Ref<Button> _back;
  Subscription _changed;
};
