#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <climits>

#include "autoplay/ScreenReader.h"
#include "garage/GaragePanel.h"
#include "garage/SkillUpdater.h"
#include "garage/UpgradeButton.h"
#include "menu/PauseMenu.h"
#include "menu/SettingsPanel.h"
#include "pitstop/Stickman.h"
#include "platform/core/Debug.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "player/CarPlayer.h"

namespace {
constexpr double kCardDelay = 1.0;      // seconds a stopped card is read before the tap
constexpr double kCardRetap = 1.0;      // seconds between taps on a card that stays
constexpr double kButtonDelay = 1.2;    // seconds buttons stay put before one is pressed
constexpr double kAfterTap = 0.8;       // seconds for the screen to answer a tap
constexpr double kGarageGiveUp = 20.0;  // continue even when the skill card never shows
constexpr double kCardStill = 0.3;      // seconds the skill card stands before it is read
Ref<AutoPlayer> s_current;

const char* SkillName(UpgradePurchase p) {
  switch (p) {
    case UpgradePurchase::CarDurability:
      return "fire";
    case UpgradePurchase::TireDurability:
      return "tires";
    case UpgradePurchase::GasTankCapacity:
      return "fuel";
    case UpgradePurchase::PitstopSpeed:
      return "pitstop";
  }
  return "?";
}

int PriceOn(const Button* b) {
  for (const Text* t : b->gameObject()->GetComponentsInChildren<Text>()) {
    const int n = ScreenReader::NumberIn(t->GetText());
    if (n >= 0) return n;
  }
  return INT_MAX;
}
}  // namespace

AutoPlayer* AutoPlayer::Create(const AutoplayOptions& options) {
  GameObject* object = GameObject::Create("AutoPlayer");
  GameObject::DontDestroyOnLoad(object);
  auto* player = object->AddComponent<AutoPlayer>();
  player->_options = options;
  player->_driver.SetStyle(RaceDriver::StyleNamed(options.style));
  player->_finger.Start(options.reactionSeconds);
  if (options.showFinger) player->MakeFingerPicture();
  player->AskForShot("startup", 0.0);  // the first frame drawn
  s_current = player;
  return player;
}

AutoPlayer* AutoPlayer::Current() { return s_current.Get(); }

void AutoPlayer::HandBack() {
  if (Playing()) Debug::Log("autoplay: a person took over");
  Stop();
}

void AutoPlayer::Stop() {
  _finger.Stop();
  if (_fingerPicture) _fingerPicture->gameObject()->SetActive(false);
}

void AutoPlayer::OnDestroy() { _finger.Stop(); }

// Each scene once, a moment after it shows what a person would look at.
void AutoPlayer::AskForShot(const std::string& name, double delay) {
  if (_options.shotsDir.empty() || !_shotDue.empty()) return;
  for (const std::string& taken : _shotsTaken)
    if (taken == name) return;
  _shotsTaken.push_back(name);
  _shotDue = name;
  _shotAt = Time::RealTime() + delay;
}

std::string AutoPlayer::DueScreenshot() {
  if (_shotDue.empty() || Time::RealTime() < _shotAt) return "";
  const std::string file = _options.shotsDir + "/" + _shotDue + ".png";
  _shotDue.clear();
  return file;
}

bool AutoPlayer::WriteReport() const {
  return _options.report.empty() || _log.Write(_options.report);
}

void AutoPlayer::Update() {
  _log.Observe();
  if (_log.RacesDone() != _racesWritten) {
    _racesWritten = _log.RacesDone();
    WriteReport();
    if (_options.races > 0 && _racesWritten >= _options.races) Runtime::RequestQuit();
  }
  if (Playing()) Play();
}

void AutoPlayer::Play() {
  const double now = Time::RealTime();
  const int scene = SceneManager::ActiveSceneIndex();
  if (scene != _scene) {
    _scene = scene;
    Debug::LogDebug("autoplay: scene " + std::to_string(scene));
    _driver.Reset();
    _finger.Release();
  }
  if (ResumeFromPause(now)) return;
  if (TapCardWhileFrozen(now)) return;

  const Stickman* mechanic = FindObjectOfType<Stickman>();
  const FloatingJoystick* stick = FindObjectOfType<FloatingJoystick>();
  if (mechanic && stick) {
    if (!_inPitstop) {
      _finger.Release();
      _walker.Reset();
      _inPitstop = true;
      Debug::LogDebug("autoplay: pit stop");
    }
    AskForShot("pitstop", 5.0);
    if (!TapButtons(now, true)) _walker.Walk(*const_cast<Stickman*>(mechanic), _finger);
    return;
  }
  if (_inPitstop) {
    _inPitstop = false;
    _finger.Release();
  }
  CarPlayer* car = FindObjectOfType<CarPlayer>();
  if (car && car->IsStartingRace() && !car->IsRaceFinished()) {
    AskForShot("race", 8.0);
    if (!TapButtons(now, true)) _driver.Drive(*car, _finger);
    return;
  }
  _driver.LetGo(_finger);
  TapButtons(now, false);
}

// The scripted player never pauses, but the window may (focus lost, minimised): it reads
// the pause screen for a moment and plays on with Resume (Back first, from the settings).
bool AutoPlayer::ResumeFromPause(double now) {
  const PauseMenu* menu = PauseMenu::Current();
  if (!menu || !menu->Paused()) {
    _pausedSince = -1;
    return false;
  }
  _finger.Release();
  if (_pausedSince < 0) _pausedSince = now;
  if (now - _pausedSince < kCardDelay || now < _nextTapAt || !_finger.Idle()) return true;
  const Button* button =
      menu->SettingsOpen() ? menu->Settings()->BackButton() : menu->ResumeButton();
  const auto* rect = button ? button->GetComponent<RectTransform>() : nullptr;
  if (!rect) return true;
  _finger.Tap(rect->ScreenRectangle().Center());
  Debug::LogDebug("autoplay: tap " + button->gameObject()->Name() + " on the pause screen");
  _nextTapAt = now + kAfterTap;
  return true;
}

// A card that stops the game waits for a tap: it is read for a moment, then tapped where
// it lies on top, again now and then while it stays.
bool AutoPlayer::TapCardWhileFrozen(double now) {
  if (Time::TimeScale() > 0.0f) {
    _frozenSince = -1;
    return false;
  }
  _finger.Release();
  _driver.ReadCard();
  if (_frozenSince < 0) _frozenSince = now;
  if (now - _frozenSince < kCardDelay || now - _lastCardTap < kCardRetap || !_finger.Idle())
    return true;
  Vec2 at = Canvas::ScreenSize() * 0.5f;
  ScreenReader::TopElementCentre(at);
  _finger.Tap(at);
  Debug::LogDebug("autoplay: tap a card at " + std::to_string(int(at.x)) + "," +
                  std::to_string(int(at.y)));
  _lastCardTap = now;
  return true;
}

// Presses what the screen offers once it has stayed put: in the garage the upgrades by
// the buying policy, then continue; elsewhere the one button shown (continue, or a card
// of a tutorial that waits for its button). In the race and the pit stop a button only
// shows on such a card.
bool AutoPlayer::TapButtons(double now, bool inRace) {
  std::vector<ScreenReader::Pressable> buttons = ScreenReader::PressableButtons();
  // The pause control is always there in a race; the scripted player leaves it alone.
  if (const PauseMenu* menu = PauseMenu::Current())
    std::erase_if(buttons, [menu](const ScreenReader::Pressable& p) {
      return p.button == menu->PauseControl();
    });
  if (buttons.size() != _buttonCount) {
    _buttonCount = buttons.size();
    _buttonsSince = now;
  }
  if (buttons.empty()) return false;
  if (inRace) _driver.LetGo(_finger);
  if (now - _buttonsSince < kButtonDelay || now < _nextTapAt || !_finger.Idle() || _finger.IsDown())
    return true;
  if (FindObjectOfType<GaragePanel>()) return Shop(now);
  if (!inRace) AskForShot("result", 0.0);
  _finger.Tap(buttons.front().centre);
  Debug::LogDebug("autoplay: tap " + buttons.front().button->gameObject()->Name());
  _nextTapAt = now + kAfterTap;
  return true;
}

bool AutoPlayer::Shop(double now) {
  const std::vector<ScreenReader::Pressable> buttons = ScreenReader::PressableButtons();
  const ScreenReader::Pressable* pick = nullptr;
  const ScreenReader::Pressable* next = nullptr;  // continue
  int pickPrice = INT_MAX;
  const GaragePanel* panel = FindObjectOfType<GaragePanel>();
  // In once it stands still on the screen: while it slides, its lower buttons are still
  // below the screen's edge and would be taken for bought out.
  const auto* cardRect = panel ? panel->GetComponent<RectTransform>() : nullptr;
  const UIRect rect = cardRect ? cardRect->ScreenRectangle() : UIRect{};
  if (rect.min != _cardRect.min || rect.max != _cardRect.max) _cardStillSince = now;
  _cardRect = rect;
  const bool cardIn =
      panel && ScreenReader::Shown(panel->gameObject()) && now - _cardStillSince >= kCardStill;
  if (cardIn) AskForShot("garage", 0.0);
  for (const ScreenReader::Pressable& p : buttons) {
    if (!p.button->GetComponent<UpgradeButton>()) {
      next = &p;
      continue;
    }
    if (_options.buy == "none" || !cardIn) continue;  // a sliding card is not read yet
    const SkillUpdater* skill = p.button->GetComponentInParent<SkillUpdater>();
    const std::string name = skill ? SkillName(skill->UpgradeType()) : "?";
    int price = PriceOn(p.button);
    if (name == _options.buy) price = -1;  // the policy's skill first
    if (price < pickPrice) {
      pickPrice = price;
      pick = &p;
    }
  }
  if (pick) {
    const SkillUpdater* skill = pick->button->GetComponentInParent<SkillUpdater>();
    _log.Bought(skill ? SkillName(skill->UpgradeType()) : "?");
    Debug::LogDebug(std::string("autoplay: buy ") +
                    (skill ? SkillName(skill->UpgradeType()) : "?"));
    _finger.Tap(pick->centre);
    _nextTapAt = now + kAfterTap;
    _buttonsSince = now;
    return true;
  }
  // Nothing more to buy: on once the skill card is in and still (a new body drives in
  // with the card out).
  if (next && (cardIn || now - _buttonsSince > kGarageGiveUp)) {
    _finger.Tap(next->centre);
    Debug::LogDebug("autoplay: garage " + next->button->gameObject()->Name());
    _nextTapAt = now + kAfterTap;
  }
  return true;
}

// The finger as the demo's watcher sees it: a round tip, brighter while pressed.
void AutoPlayer::MakeFingerPicture() {
  GameObject* canvasObject = GameObject::Create("AutoPlayerFinger");
  GameObject::DontDestroyOnLoad(canvasObject);
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->SetSortingOrder(1000);
  GameObject* tip = GameObject::Create("Tip");
  tip->transform()->SetParent(canvasObject->transform(), false);
  auto* rect = tip->AddComponent<RectTransform>();
  rect->SetAnchorMin(Vec2(0.0f));
  rect->SetAnchorMax(Vec2(0.0f));
  rect->SetSizeDelta(Vec2(90.0f));
  auto* image = tip->AddComponent<UIImage>();
  image->SetImageType(ImageType::Circle);
  image->SetRaycastTarget(false);
  image->SetColor(Color{1.0f, 0.85f, 0.7f, 0.6f});
  _fingerPicture = rect;
}

void AutoPlayer::LateUpdate() {
  if (!_fingerPicture) return;
  _fingerPicture->SetScreenPosition(_finger.Position());
  // Not drawn before its first touch, nor once a person has taken over.
  const float alpha = !Playing() || _finger.Position() == Vec2(0.0f) ? 0.0f
                      : _finger.IsDown()                             ? 0.9f
                                                                     : 0.45f;
  if (auto* image = _fingerPicture->GetComponent<UIImage>())
    image->SetColor(Color{1.0f, 0.85f, 0.7f, alpha});
}
