#pragma once
// Runs the tutorial race's guided steps one after the other: being hit, steering, and
// the first pit stop. A step starts once its condition holds and no step runs; steps are
// never skipped, and none waits for ever on something the player does not do.
#include <memory>
#include <string>
#include <vector>

#include "core/TweenScaleBlob.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/spline/SplinePath.h"
#include "platform/ui/Text.h"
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
  /// Step `i` (0 hit, 1 steering, 2 pit stop), null before the steps are generated.
  IRaceTutorial* Step(int i) const {
    return i >= 0 && i < _tutorialCount ? _tutorials[static_cast<size_t>(i)].get() : nullptr;
  }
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
  Ref<Text> _steeringHint;          // the prompt's words, which say the way still to steer
  Ref<Text> _steeringArrows;
  Ref<GameObject> _hitPrompt;  // what a bump costs, while the fire gauge is pointed out
  Ref<SplinePath> _track;      // the lap, for where the pit card comes up
  float _pitCardFrom = 0;      // path units from the line: the pit card's stretch of the lap
  float _pitCardTo = 0;
  Ref<Text> _pitCardHint;  // the card's line that says what to do

  std::vector<std::unique_ptr<IRaceTutorial>> _tutorials;
  IRaceTutorial* _currentTutorial = nullptr;
  int _tutorialIndex = -1;
  int _tutorialCount = 0;
  bool _isInit = false;
  std::vector<std::string> _startedSteps;
};
