/*
 * Waking keeps the object across scene loads and initializes the services. LevelEvent then reports
 * one level state twice: as a named event with parameters, and as a design event whose id packs
 * the same two values.
 */
#include "analytics/Analytics.h"

#include "platform/analytics/DesignEventService.h"
#include "platform/analytics/NamedEventService.h"
#include "platform/analytics/SocialPlatformService.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"

void Analytics::Describe(TypeInfo<Analytics>&) {}

void Analytics::Awake() {
  GameObject::DontDestroyOnLoad(gameObject());
  SocialPlatformService::Initialize();
  DesignEventService::Initialize();
}

template struct RegisteredType<Analytics>;

// Level 3 failed gives "level:3:fail".
std::string Analytics::LevelEventId(int levelID, LevelState state) {
  return "level:" + std::to_string(levelID) + ":" + LevelStateName(state);
}

void Analytics::LevelEvent(int levelID, LevelState state) {
  const AnalyticsParameters parameters = {{"levelID", levelID},
                                          {"state", std::string(LevelStateName(state))}};
  if (NamedEventService::IsAvailable()) NamedEventService::ReportEvent("level", parameters);
  if (NamedEventService::IsAvailable()) NamedEventService::SendNow();
  // Outside the availability checks, so the design event goes out even when the named event
  // service is absent.
  DesignEventService::NewDesignEvent(LevelEventId(levelID, state));
}
