#pragma once
// Runs the tutorial race's guided steps one after the other: being hit, steering, and
// the first pit stop. A step starts once its condition holds and no step runs; steps are
// never skipped.
#include <memory>
#include <string>
#include <vector>

#include "core/TweenScaleBlob.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/UIImage.h"
#include "tutorial/IRaceTutorial.h"

class CarPlayer;
class PitstopEnterController;
class PitstopTutorialPanel;
class PlaceTracker;

class RaceTutorialController : public Behaviour {
 public:
  RaceTutorialController();
  ~RaceTutorialController() override;

  /// Builds the three steps, once; after the tutorial cars exist.
  void GenerateTutorials();
  /// Ends the running step and starts the next one if it may start.
  void Next();

  /// Index of the last started step, -1 before the first.
  int TutorialIndex() const { return _tutorialIndex; }
  int TutorialCount() const { return _tutorialCount; }
  bool HasCurrentTutorial() const { return _currentTutorial != nullptr; }
  /// The names of the steps started so far, in order ("hit", "steering", "pitstop").
  const std::vector<std::string>& StartedSteps() const { return _startedSteps; }

  void Update() override;

  static void Describe(TypeInfo<RaceTutorialController>& t);

 private:
  // Set in the scene.
  Ref<CarPlayer> _carPlayer;
  Ref<TweenScaleBlob> _fireResistanceIcon;
  Ref<TweenScaleBlob> _tireIcon;
  Ref<PitstopEnterController> _pitstopEnterController;
  Ref<PitstopTutorialPanel> _pitStopTutorialPanel;
  Ref<GameObject> _pitStopToSwitchOn;
  Ref<GameObject> _progressTracker;  // carries a TweenScaleBlob
  Ref<UIImage> _fireResistFill;
  Color _fireResistColorOnHit{1, 0.2f, 0.2f, 1};
  Color _fireResistRegularColor{1, 1, 1, 1};
  Ref<PlaceTracker> _placeTracker;
  Ref<GameObject> _steeringPrompt;  // shown while the steering step waits for the turns

  std::vector<std::unique_ptr<IRaceTutorial>> _tutorials;
  IRaceTutorial* _currentTutorial = nullptr;
  int _tutorialIndex = -1;
  int _tutorialCount = 0;
  bool _isInit = false;
  std::vector<std::string> _startedSteps;
};
