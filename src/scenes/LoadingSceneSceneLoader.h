#pragma once
// The start-up scene's loader: reads the save file directly and opens the race track it
// names at once, without a fade.
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"

class LoadingSceneSceneLoader : public Behaviour {
 public:
  void Start() override;

  /// The race track a stored track number opens: a race track's as stored; any other
  /// number (a damaged or foreign save) opens the first track instead of failing to load.
  static int TrackToOpen(int storedIndex);

  static void Describe(TypeInfo<LoadingSceneSceneLoader>&) {}
};
