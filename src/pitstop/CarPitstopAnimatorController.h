#pragma once
// Plays the pit-stop car's drive clips: it drives out by itself once every part is fixed,
// and its clips call back when they end, which it announces. The garage uses the slow
// drive in and out.
#include <string>

#include "pitstop/CarPitstopEvents.h"
#include "platform/animation/Animator.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class CarPitstopAnimatorController : public Behaviour {
 public:
  /// The repaired car has driven out of the pit box (the scene flow unloads the stop).
  inline static Event<>& CarDroveOut = CarPitstopEvents::CarDroveOut;
  /// The car has driven in.
  inline static Event<> CarDroveIn;
  /// The car has slowly driven out (the garage).
  inline static Event<> CarSlowlyDroveOut;

  void DriveIn();
  void SlowDriveIn();
  void DriveOut();
  void SlowDriveOut();
  /// Called by the drive clips as they end.
  void OnCarDroveOut() { CarDroveOut.Invoke(); }
  void OnCarDroveIn() { CarDroveIn.Invoke(); }
  void OnCarDroveOutSlowly() { CarSlowlyDroveOut.Invoke(); }

  void Awake() override { Init(); }
  void OnDisable() override;

  static void Describe(TypeInfo<CarPitstopAnimatorController>& t);

 private:
  // Once only: a controller re-enabled after OnDisable no longer drives out by itself.
  void Init();
  void Play(const std::string& stateName);

  Ref<Animator> _animator;  // on the same object
  std::string _driveOutAnimName;
  bool _isInit = false;
  Subscription _allPartsFixed;
};
