#pragma once
// The pit-stop stopwatch: counts the stop's time up from 0, fills its dial as it goes and
// turns the hand once over the time allowed; when that is used up it turns the dial red
// and raises TimesUp, once, and stops counting. Shown again, it counts afresh.
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/UIImage.h"

class TimerPanel : public Behaviour {
 public:
  /// The time allowed for the stop has run out.
  inline static Event<> TimesUp;

  static constexpr float DefaultTimeForStop = 60.0f;  ///< seconds, when the scene sets none

  float TimeElapsed() const { return _timeElapsed; }
  float TimeForStop() const { return _timeForStop; }
  bool IsTicking() const { return _tickTime; }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static void Describe(TypeInfo<TimerPanel>& t);

 private:
  void SetFillColor(Color color);

  Ref<UIImage> _fill;                       // elapsed / stop time; green on time, red late
  float _timeForStop = DefaultTimeForStop;  // seconds; 60 when not positive
  Ref<GameObject> _arrow;                   // the hand, with its RotationTween
  float _timeElapsed = 0.0f;                // seconds
  bool _tickTime = false;
  Vec3 _initLocEul{0.0f};  // degrees, the hand's local Euler at the start
};
