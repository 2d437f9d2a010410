#pragma once
// The tutorial race's finish line, a trigger volume across the track. It counts the
// player's crossings; the race ends at a crossing after the first once the player has
// been to the pit stop, however many laps that takes.
#include "platform/content/SceneEvent.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class TutorialFinishLine : public Behaviour {
 public:
  /// The scene's tutorial finish line; empty once it was destroyed with its scene.
  static TutorialFinishLine* Instance() { return _instance.Get(); }

  int LapCount() const { return _lapCount; }
  /// The current race distance in path units (it grows until the pit stop).
  float PathLength() const { return _pathLength; }
  void SetPathLength(float pathLength) { _pathLength = pathLength < 0.0f ? 0.0f : pathLength; }
  /// The player's crossings so far.
  int LapsFinished() const { return _lapsFinished; }
  bool IsFinishAnnounced() const { return _isFinishAnnounced; }

  void Awake() override;
  void OnTriggerEnter(Collider* other) override;

  static void Describe(TypeInfo<TutorialFinishLine>& t);

 private:
  static inline Ref<TutorialFinishLine> _instance;

  SceneEvent<> _onRaceFinished;
  int _lapCount = 1;
  int _lapsFinished = 0;
  float _lastCrossingPoint = 0.0f;  // the player's path distance at the last counted crossing
  float _pathLength = 0.0f;         // path units
  // Crossings after the end (a spin, a second collider) neither end nor count the race again.
  bool _isFinishAnnounced = false;
};
