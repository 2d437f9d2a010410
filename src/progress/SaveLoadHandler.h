#pragma once
// Moves the player's progress between the save file and PlayerStats: loads when it is
// created and when the application comes back, saves when it is destroyed (its scene
// unloaded) and when the application loses focus, is paused or quits; and, at the end of
// every frame in which progress changed (a purchase, a prize, a pit stop ended, a tutorial
// step, a new body), at once on the save system's writer thread, so a game killed without
// warning keeps it.
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"

class SaveData;

class SaveLoadHandler : public Behaviour {
 public:
  /// Writes PlayerStats' saved members to the file.
  void SaveGameData();

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  /// The record a save writes from the members of PlayerStats now.
  static SaveData FromPlayerStats();
  /// Applies a loaded record to PlayerStats through its guarded setters.
  static void ApplyToPlayerStats(const SaveData& data);

  static void Describe(TypeInfo<SaveLoadHandler>& t);

 private:
  void LoadGameData();
};
