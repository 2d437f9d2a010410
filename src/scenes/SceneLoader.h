#pragma once
// A race track's scene flow. Until the pit-stop scene exists, asking for the pit stop
// only logs it: the player's car then waits in its stop state.
#include "core/IPitstopLoader.h"
#include "platform/content/Registry.h"
#include "platform/scene/Behaviour.h"

class SceneLoader : public Behaviour, public IPitstopLoader {
 public:
  /// The player's car has stopped in its pit box: the pit stop would load on top.
  void LoadPitStop() override;

  void Awake() override;

  static void Describe(TypeInfo<SceneLoader>& t);

 private:
  int _pitStopSceneIndex = 6;  // scene number of the pit stop, whatever the scene holds
};
