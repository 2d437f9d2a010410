#include "effects/SoundCues.h"

#include <algorithm>
#include <cmath>

#include "core/GaugeWarning.h"
#include "garage/MoneyPack.h"
#include "pitstop/CarPartToFix.h"
#include "pitstop/FireExtinguisherTool.h"
#include "pitstop/TimerPanel.h"
#include "platform/audio/Mixer.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/effects/AudioListener.h"
#include "platform/host/Host.h"
#include "platform/scene/EnabledSet.h"
#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "player/CarPlayer.h"
#include "progress/GameSettings.h"
#include "race/LapCounter.h"
#include "race/RaceStarter.h"
#include "race/TrafficLights.h"

namespace {
constexpr int kFramesBetweenSearches = 30;  // while a scene's car or starter is missing
// A repair whose progress stopped coming (its scene went) falls silent after this.
constexpr double kRepairSilence = 0.25;  // seconds
constexpr int kHitBuzz = 60;             // milliseconds the device buzzes on a hit
}  // namespace

void SoundCues::Describe(TypeInfo<SoundCues>&) {}

float SoundCues::EngineFrequency(float speed) {
  return 55.0f + 4.0f * std::clamp(speed, 0.0f, 80.0f);
}

template struct RegisteredType<SoundCues>;

void SoundCues::Awake() { GameObject::DontDestroyOnLoad(gameObject()); }

void SoundCues::OnEnable() {
  _click = Button::AnyClicked.Subscribe([] { Mixer::Global().Play(Sound::Click); });
  _repair = CarPartToFix::RepairProgressChanged.Subscribe([this](float p) { OnRepairProgress(p); });
  _lamp = TrafficLights::LampLit.Subscribe([] { Mixer::Global().Play(Sound::Beep); });
  _spray = FireExtinguisherTool::SprayStarted.Subscribe(
      [this](FireExtinguisherTool* tool) { _sprayer = tool; });
  _pack = MoneyPack::AnyDelivered.Subscribe([] { Mixer::Global().Play(Sound::Clink); });
  _warning = GaugeWarning::WarningRaised.Subscribe([] { Mixer::Global().Play(Sound::Warning); });
  _finalLap = LapCounter::FinalLapBegun.Subscribe([] { Mixer::Global().Play(Sound::LapBell); });
}

void SoundCues::OnDisable() {
  _click.Reset();
  _repair.Reset();
  Mixer::Global().SetLooping(Sound::Ratchet, false);
  _spray.Reset();
  _sprayer = nullptr;
  Mixer::Global().SetLooping(Sound::Hiss, false);
  _pack.Reset();
  _warning.Reset();
  _finalLap.Reset();
  _hit.Reset();
  _lamp.Reset();
  _green.Reset();
  Mixer::Global().SetEngine(0, 0);
}

void SoundCues::Update() {
  FindSceneObjects();
  UpdateEngine();
  UpdateRatchet();
  UpdateHiss();
  UpdateStopwatch();
}

// The hiss lasts while the last extinguisher to start sprays (and ends with its scene).
void SoundCues::UpdateHiss() {
  const FireExtinguisherTool* tool = _sprayer.Get();
  Mixer::Global().SetLooping(Sound::Hiss, tool && tool->IsSpraying());
}

// One tick as each of the last seconds begins: 10 seconds left, 9, ... 1.
void SoundCues::UpdateStopwatch() {
  // The pit stop's stopwatch comes and goes with its scene: the first one running.
  const auto& watches = EnabledSet<TimerPanel>::All();
  const TimerPanel* watch = watches.empty() ? nullptr : watches.front();
  if (!watch || !watch->IsActiveAndEnabled() || !watch->IsTicking()) {
    _secondsLeft = -1;
    return;
  }
  const int left = static_cast<int>(std::ceil(watch->TimeForStop() - watch->TimeElapsed() - 1e-4f));
  // A tick on each crossing only: a stopwatch first seen mid-count does not tick at once.
  if (left >= 1 && left <= TickingSeconds && _secondsLeft > left) Mixer::Global().Play(Sound::Tick);
  _secondsLeft = left;
}

// Climbing progress ratchets; reaching full chimes; back to 0 (interrupted) stops.
void SoundCues::OnRepairProgress(float progress) {
  if (progress >= CarPartToFix::FullProgress) {
    if (_lastRepairTime >= 0) Mixer::Global().Play(Sound::Chime);
    _lastRepairTime = -1;
  } else if (progress > 0) {
    _lastRepairTime = Time::GameTime();
  } else {
    _lastRepairTime = -1;
  }
  UpdateRatchet();
}

void SoundCues::UpdateRatchet() {
  const bool repairing =
      _lastRepairTime >= 0 && Time::GameTime() - _lastRepairTime < kRepairSilence;
  Mixer::Global().SetLooping(Sound::Ratchet, repairing);
}

void SoundCues::FindSceneObjects() {
  if (_player && _starter) return;
  if (--_framesUntilSearch > 0) return;
  _framesUntilSearch = kFramesBetweenSearches;
  if (!_player) {
    if (CarPlayer* player = FindObjectOfType<CarPlayer>()) {
      _player = player;
      _hit = player->HitStateChanged.Subscribe([](bool hit) {
        if (!hit) return;
        Mixer::Global().Play(Sound::Thud);
        if (GameSettings::VibrationOn()) Host::Vibrate(kHitBuzz);
      });
    }
  }
  if (!_starter) {
    if (RaceStarter* starter = FindObjectOfType<RaceStarter>()) {
      _starter = starter;
      _green = starter->RaceStarted.Subscribe([] { Mixer::Global().Play(Sound::GreenTone); });
    }
  }
}

void SoundCues::UpdateEngine() {
  CarPlayer* player = _player.Get();
  const bool heard = player && AudioListener::Active();
  Mixer::Global().SetEngine(EngineFrequency(player ? player->Speed() : 0.0f),
                            heard ? EngineVolume : 0.0f);
}
