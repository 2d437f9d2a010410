#pragma once
// The scripted player: plays the whole game through the input devices a person uses —
// the drag area's finger in the race, the joystick in the pit stop, taps on buttons and
// on cards that wait for one — reading the screen only to decide. It lives on an object
// that outlives every scene. A person's own touch or mouse hands control back at once.
#include <memory>
#include <string>
#include <vector>

#include "autoplay/AutoFinger.h"
#include "autoplay/AutoplayLog.h"
#include "autoplay/PitstopWalker.h"
#include "autoplay/RaceDriver.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

class RectTransform;

struct AutoplayOptions {
  int races = 0;  // quit once this many races are done; 0: play on
  std::string buy =
      "cheapest";           // cheapest, none, or a skill taken first: fire, tires, fuel, pitstop
  std::string report;       // written after every race and at the end; "" for none
  bool showFinger = false;  // draw the scripted finger (a demo in a window)
  float reactionSeconds = 0.2f;
  std::string shotsDir;  // a picture of each scene is asked for here; "" for none
  // How it drives: normal, never-steer, one-way (only ever to the right), avoid (keeps
  // clear of every car), pit-early (into the pit lane at every chance, prompts unheeded).
  std::string style = "normal";
};

class AutoPlayer : public Behaviour {
 public:
  /// Makes the player's object (kept across scene loads) and starts playing.
  static AutoPlayer* Create(const AutoplayOptions& options);
  /// The one playing now, or nullptr.
  static AutoPlayer* Current();

  /// A person took over: the finger is lifted and nothing more is played.
  void HandBack();
  /// Stops playing without a word (the program is ending).
  void Stop();
  bool Playing() const { return _finger.Running(); }
  const AutoplayLog& Log() const { return _log; }
  /// Writes the report when a file was named; false when it could not be written.
  bool WriteReport() const;

  /// The picture due this frame (a file in the shots folder), once; "" when none is.
  std::string DueScreenshot();

  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Play();
  bool ResumeFromPause(double now);
  bool TapCardWhileFrozen(double now);
  bool TapButtons(double now, bool inRace);
  bool Shop(double now);
  void MakeFingerPicture();
  void AskForShot(const std::string& name, double delay);

  AutoplayOptions _options;
  AutoFinger _finger;
  RaceDriver _driver;
  PitstopWalker _walker;
  AutoplayLog _log;
  int _scene = -1;
  bool _inPitstop = false;
  int _racesWritten = 0;
  double _frozenSince = -1;  // real time the game clock stopped (a card is read)
  double _lastCardTap = -1e9;
  double _pausedSince = -1;   // real time the pause screen came up
  double _buttonsSince = -1;  // real time the pressable buttons last changed
  size_t _buttonCount = 0;
  UIRect _cardRect;             // where the garage's skill card stood last frame
  double _cardStillSince = -1;  // real time it stopped moving
  double _nextTapAt = 0;        // no tap before this real time
  Ref<RectTransform> _fingerPicture;
  std::vector<std::string> _shotsTaken;
  std::string _shotDue;
  double _shotAt = 0;
};
