#pragma once
// Starts the reporting services and reports levels to both analytics services. Its
// object outlives scene loads, so one instance serves the whole run.
#include <string>

#include "analytics/LevelState.h"
#include "core/Singleton.h"
#include "platform/content/TypeInfoFwd.h"

class Analytics : public Singleton<Analytics> {
 public:
  /// Keeps the object across scene loads and starts the services. No duplicate is
  /// removed: Instance() finds the first one when asked.
  void Awake() override;

  /// The level's named event (map {levelID, state}) when that service is available,
  /// sent at once, and its design event level:<levelID>:<state>.
  void LevelEvent(int levelID, LevelState state);

  /// The design event's id: "level:" levelID ":" the state's name.
  static std::string LevelEventId(int levelID, LevelState state);

  static void Describe(TypeInfo<Analytics>& t);
};
