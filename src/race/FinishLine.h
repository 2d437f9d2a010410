#pragma once
// The scene's single finish line, a trigger volume across the track. Laps are not
// counted by crossings: when the player's car passes through having covered the race
// distance on its path, the race is over.
#include "platform/content/SceneEvent.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class FinishLine : public Behaviour {
 public:
  /// The race is over.
  static inline Event<> RaceFinished;

  /// The scene's finish line; empty once it was destroyed with its scene.
  static FinishLine* Instance() { return _instance.Get(); }
  /// The race distance in path units.
  float PathLength() const { return _pathLength; }
  int LapCount() const { return _lapCount; }
  void SetPathLength(float pathLength) { _pathLength = pathLength < 0.0f ? 0.0f : pathLength; }
  /// Raises RaceFinished only (the tutorial's finish line ends the race through it).
  void RaiseRaceFinishedEvent() { RaceFinished.Invoke(); }

  void Awake() override;
  void OnTriggerEnter(Collider* other) override;

  static void Describe(TypeInfo<FinishLine>& t);

 private:
  static inline Ref<FinishLine> _instance;

  SceneEvent<> _onRaceFinished;
  int _lapCount = 3;
  float _pathLength = 0.0f;  // path units
  // The car can touch the volume again after finishing (several of its colliders, or a
  // spin after a late hit): the race ends once, and is counted and paid once.
  bool _isFinishAnnounced = false;
};
