#pragma once
// The pit-stop tutorial: for every kind of repair (tires, then fire, then fuel) that the
// player has not learned yet and that is broken at this stop, one lesson runs, one after
// the other. Each lesson may open a card shortly after it starts (once the stop has come
// into view), which pauses the game until tapped.
#include <memory>
#include <queue>
#include <vector>

#include "core/IPitstopTutorial.h"
#include "core/ObjectPool.h"
#include "pitstop/CarPartToFix.h"
#include "pitstop/Stickman.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "tutorial/PitstopTutorialPanel.h"
#include "tutorial/Tutorial.h"
#include "tutorial/UIElementPlacerPool.h"

class TutorialController : public Behaviour, public IPitstopTutorial {
 public:
  /// Queues the lessons for what is broken now and starts the first; once.
  void Init() override;

  void Update() override;

  /// The running lesson, or null.
  Tutorial* CurrentTutorial() const { return _currentTutorial.get(); }
  /// Lessons still waiting behind the running one.
  size_t QueuedTutorials() const { return _tutorialQueue.size(); }

  static void Describe(TypeInfo<TutorialController>& t);

 private:
  struct Lesson {
    std::shared_ptr<Tutorial> tutorial;
    Ref<PitstopTutorialPanel> card;
  };
  void Enqueue(const std::vector<Ref<CarPartToFix>>& parts, GameObject* shelf, bool learned,
               PitstopTutorialPanel* card);
  void Next();
  void OpenDueCard();

  std::vector<Ref<CarPartToFix>> _tires;
  std::vector<Ref<CarPartToFix>> _firePlaces;
  std::vector<Ref<CarPartToFix>> _gas;
  Ref<GameObject> _tireShelf;
  Ref<GameObject> _fireBox;
  Ref<GameObject> _gasTank;
  Ref<Stickman> _stickman;
  Ref<UIElementPlacerPool> _uiPlacerPool;
  // Each lesson's card, opened as the lesson starts with something to fix; may be empty.
  Ref<PitstopTutorialPanel> _tireCard;
  Ref<PitstopTutorialPanel> _fireCard;
  Ref<PitstopTutorialPanel> _gasCard;
  float _cardDelay = 0.0f;  // seconds of game time from a lesson's start to its card
  bool _hasFixedTires = false;
  bool _hasFoughtFire = false;
  bool _hasRefueledGas = false;
  std::queue<Lesson> _tutorialQueue;
  ObjectPool<UIElementPlacer>* _fingerPool = nullptr;  // the placer pool's
  bool _isInit = false;
  // Shared so that a lesson finishing inside its own tick lives until the tick returns.
  std::shared_ptr<Tutorial> _currentTutorial;
  Subscription _finished;
  Ref<PitstopTutorialPanel> _pendingCard;  // the running lesson's card, not opened yet
  double _cardDueTime = 0.0;               // game seconds
};
