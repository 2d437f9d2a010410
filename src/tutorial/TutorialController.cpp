/*
 * Runs the repair lessons as a queue with at most one current. Init fills it in a fixed order and
 * calls Next; from then on Update ticks the lesson, whose TutorialFinished event calls Next again
 * until the queue is empty. A lesson's card waits in _pendingCard until its due time, and is
 * dropped if the lesson finishes first.
 */
#include "tutorial/TutorialController.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/time/Time.h"
#include "progress/PlayerStats.h"

void TutorialController::Describe(TypeInfo<TutorialController>& t) {
  t.Field("_tires", &TutorialController::_tires);
  t.Field("_firePlaces", &TutorialController::_firePlaces);
  t.Field("_gas", &TutorialController::_gas);
  t.Field("_tireShelf", &TutorialController::_tireShelf);
  t.Field("_fireBox", &TutorialController::_fireBox);
  t.Field("_gasTank", &TutorialController::_gasTank);
  t.Field("_stickman", &TutorialController::_stickman);
  t.Field("_uiPlacerPool", &TutorialController::_uiPlacerPool);
  t.Field("_tireCard", &TutorialController::_tireCard);
  t.Field("_fireCard", &TutorialController::_fireCard);
  t.Field("_gasCard", &TutorialController::_gasCard);
  t.Field("_cardDelay", &TutorialController::_cardDelay);
  t.Method("Init", &TutorialController::Init);
}

template struct RegisteredType<TutorialController>;

void TutorialController::Init() {
  if (_isInit) return;
  _tutorialQueue = {};
  _fingerPool = _uiPlacerPool ? _uiPlacerPool->FingerPool() : nullptr;
  // Read once: a repair learned after this point leaves the queued lessons as they are.
  _hasFixedTires = PlayerStats::HasFixedTires();
  _hasFoughtFire = PlayerStats::HasFoughtFire();
  _hasRefueledGas = PlayerStats::HasRefueledGas();
  Enqueue(_tires, _tireShelf.Get(), _hasFixedTires, _tireCard.Get());
  Enqueue(_firePlaces, _fireBox.Get(), _hasFoughtFire, _fireCard.Get());
  Enqueue(_gas, _gasTank.Get(), _hasRefueledGas, _gasCard.Get());
  _isInit = true;
  Next();
}

void TutorialController::Enqueue(const std::vector<Ref<CarPartToFix>>& parts, GameObject* shelf,
                                 bool learned, PitstopTutorialPanel* card) {
  if (learned || parts.empty()) return;
  bool anyBroken = false;
  // A null part counts as not broken, so a list of only null or fixed parts gets no lesson.
  for (const Ref<CarPartToFix>& part : parts) anyBroken = anyBroken || (part && !part->IsFixed());
  if (!anyBroken) return;
  _tutorialQueue.push(
      {std::make_shared<Tutorial>(parts, shelf, _stickman.Get(), _fingerPool), card});
}

// Starts by itself if nothing called Init.
void TutorialController::Update() {
  if (!_isInit) Init();
  // The local copy keeps the lesson alive if its finish event fires inside Tick, since Next resets
  // the member.
  if (const std::shared_ptr<Tutorial> running = _currentTutorial) running->Tick();
  OpenDueCard();
}

// A lesson whose parts were fixed meanwhile has finished, with nothing left to read.
void TutorialController::OpenDueCard() {
  if (!_pendingCard || !_currentTutorial || Time::GameTime() < _cardDueTime) return;
  PitstopTutorialPanel* card = _pendingCard.Get();
  // Cleared before the check, so a card gets one try: if everything is fixed by then, it is
  // dropped unopened.
  _pendingCard = nullptr;
  if (!_currentTutorial->AllFixed()) card->Open();
}

void TutorialController::Next() {
  if (_currentTutorial) {
    _finished.Reset();
    _currentTutorial.reset();
  }
  _pendingCard = nullptr;
  if (_tutorialQueue.empty()) return;
  Lesson lesson = std::move(_tutorialQueue.front());
  _tutorialQueue.pop();
  _currentTutorial = lesson.tutorial;
  _finished = _currentTutorial->TutorialFinished.Subscribe([this] { Next(); });
  _pendingCard = lesson.card;
  _cardDueTime = Time::GameTime() + _cardDelay;
  // With _cardDelay 0 the card is already due and can open in this call; with 0.5, a lesson
  // started at game time 12 has its card wait for an Update at 12.5 or later.
  OpenDueCard();
}
