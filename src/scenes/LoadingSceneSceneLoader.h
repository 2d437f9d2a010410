#pragma once
// The start-up scene's loader: reads the save file directly and opens the race track it
// names at once, without a fade.
#include "platform/content/Registry.h"
#include "platform/scene/Behaviour.h"

class LoadingSceneSceneLoader : public Behaviour {
 public:
  void Start() override;

  /// The race track a stored track number opens: 1..4 as stored; any other number (a
  /// damaged or foreign save) opens the first track instead of failing to load. Once the
  /// tutorial is finished its track (1) is never opened again: the first race track (2)
  /// stands in for it.
  static int TrackToOpen(int storedIndex, bool tutorialFinished);

  static void Describe(TypeInfo<LoadingSceneSceneLoader>&) {}
};
