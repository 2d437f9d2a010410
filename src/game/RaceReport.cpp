/*
 * Gathers race and pit-stop counts from events while the game runs, then joins them with a
 * snapshot of the live scene as JSON. Begin must come first, since events raised before it are not
 * counted. Build changes none of the counters, so it can run at any moment, and Write stores its
 * result in a file. The event handlers capture this object's address, so it must stay in place
 * while they are subscribed.
 */
#include "game/RaceReport.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "ai/CarAI.h"
#include "ai/CarAIHealth.h"
#include "core/Entity.h"
#include "core/ICar.h"
#include "core/PitstopEvents.h"
#include "pitstop/CarPartToFix.h"
#include "pitstop/Stickman.h"
#include "pitstop/TimerPanel.h"
#include "platform/core/ContentError.h"
#include "platform/core/Debug.h"
#include "platform/persist/PlainFile.h"
#include "platform/scene/Find.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/spline/SplinePath.h"
#include "platform/time/Time.h"
#include "player/CarHealth.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"
#include "race/FinishLine.h"
#include "race/PlaceTextUpdater.h"
#include "race/PlaceTracker.h"
#include "tutorial/PitstopTutorialPanel.h"
#include "tutorial/RaceTutorialController.h"
#include "tutorial/TutorialCarAI.h"
#include "tutorial/TutorialFinishLine.h"
#include "tutorial/UIElementPlacer.h"

namespace {
std::string ClassName(const std::type_info& t) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; if it fails, the raw
  // type name is used instead.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : t.name();
}

// The pit-stop tutorial on screen: the open card, what the fingers point at, the clock.
nlohmann::json PitstopTutorialJson() {
  // Stays null when no panel is found; with several, the last one found gives the name.
  nlohmann::json card = nullptr;
  for (const PitstopTutorialPanel* panel : FindObjectsOfType<PitstopTutorialPanel>())
    card = panel->gameObject()->Name();
  nlohmann::json fingers = nlohmann::json::array();
  for (const UIElementPlacer* finger : FindObjectsOfType<UIElementPlacer>())
    if (finger->Subject()) fingers.push_back(finger->Subject()->Name());
  return {{"card", card}, {"fingers", fingers}, {"timeScale", Time::TimeScale()}};
}

// While the pit stop is up: where the mechanic stands, what he holds, what is still broken.
nlohmann::json PitstopJson() {
  const Stickman* mechanic = FindObjectOfType<Stickman>();
  // The mechanic stands for the whole pit stop: without one the report has null here, not an
  // object with empty fields.
  if (!mechanic) return nullptr;
  const Vec3 p = mechanic->transform()->LocalPosition();
  nlohmann::json broken = nlohmann::json::array();
  for (const CarPartToFix* part : FindObjectsOfType<CarPartToFix>())
    if (!part->IsFixed()) broken.push_back(part->gameObject()->Name());
  // Indexed by the tool type's numeric value, so the order must follow that enum; a value outside
  // 0..2 leaves the tool null.
  const char* kinds[] = {"Tire", "FireExtinguisher", "GasHose"};
  const auto kind = static_cast<int>(mechanic->CurrentToolType());
  nlohmann::json tool = nullptr;
  if (mechanic->CurrentTool() && kind >= 0 && kind < 3) tool = kinds[kind];
  // Two bare numbers in braces become a JSON array, [x, z], whereas a list made up of pairs that
  // start with a string becomes an object.
  return {{"mechanic", {p.x, p.z}},
          {"tool", tool},
          {"brokenParts", broken},
          {"tutorial", PitstopTutorialJson()}};
}

// Read from PlayerStats at the moment of the report, so the values are the current ones and not
// those the race began with.
nlohmann::json PlayerStatsJson() {
  return {
      {"FinishedRaceCount", PlayerStats::FinishedRaceCount()},
      {"MoneyCount", PlayerStats::MoneyCount()},
      {"CarDurabilityLevel", PlayerStats::CarDurabilityLevel()},
      {"GasTankCapacityLevel", PlayerStats::GasTankCapacityLevel()},
      {"TireDurabilityLevel", PlayerStats::TireDurabilityLevel()},
      {"PitstopSpeedLevel", PlayerStats::PitstopSpeedLevel()},
      {"CarSkinIndex", PlayerStats::CarSkinIndex()},
      {"MaxGasTankCapacity", PlayerStats::MaxGasTankCapacity()},
      {"MaxTireIntegrity", PlayerStats::MaxTireIntegrity()},
      {"MaxFireHealth", PlayerStats::MaxFireHealth()},
      {"CurrentGasAmount", PlayerStats::CurrentGasAmount()},
      {"CurrentTireIntegrity", PlayerStats::CurrentTireIntegrity()},
      {"CurrentFireHealth", PlayerStats::CurrentFireHealth()},
      {"HasFixedTires", PlayerStats::HasFixedTires()},
      {"HasFoughtFire", PlayerStats::HasFoughtFire()},
      {"HasRefueledGas", PlayerStats::HasRefueledGas()},
      {"HasBeenToPitstop", PlayerStats::HasBeenToPitstop()},
      {"HasFinishedTutorialRace", PlayerStats::HasFinishedTutorialRace()},
      {"HasBoughtUpgrades", PlayerStats::HasBoughtUpgrades()},
      {"IsFirstPlaySession", PlayerStats::IsFirstPlaySession()},
      {"LastRaceTrackSceneIndex", PlayerStats::LastRaceTrackSceneIndex()},
  };
}

// The tutorial race's guided steps and finish, null on the other scenes.
nlohmann::json TutorialJson() {
  const RaceTutorialController* steps = FindObjectOfType<RaceTutorialController>();
  const TutorialFinishLine* line = TutorialFinishLine::Instance();
  // Either object alone is enough for a tutorial section; only when both are absent is it null.
  if (!steps && !line) return nullptr;
  nlohmann::json j;
  j["startedSteps"] = steps ? steps->StartedSteps() : std::vector<std::string>();
  j["stepRunning"] = steps && steps->HasCurrentTutorial();
  j["tutorialCars"] = FindObjectsOfType<TutorialCarAI>().size();
  // Without a finish line these keys are left out, so a reader has to test for them rather than
  // expect zeros.
  if (line) {
    j["crossings"] = line->LapsFinished();
    j["raceDistance"] = line->PathLength();
    j["finishAnnounced"] = line->IsFinishAnnounced();
  }
  return j;
}
}  // namespace

void RaceReport::Begin() {
  // Set once and not cleared here, so after several races it means that at least one has finished.
  _finished = FinishLine::RaceFinished.Subscribe([this] { _raceFinished = true; });
  _pitLane = CarPlayer::OnPitLaneEntered.Subscribe([this] { ++_playerPitLaneEntries; });
  // True opens a stop and false closes it, so a report written during a stop can show one more
  // started than completed.
  _pit = CarPlayer::OnPistopSwitched.Subscribe([this](bool on) {
    if (on) {
      ++_pitstopsStarted;
      // Cleared for each stop, or the bonus of an earlier stop would make a late one count as on
      // time.
      _currentStopPaid = false;
    } else {
      ++_playerPitStops;  // back from a completed stop
    }
  });
  // The bonus is raised just before every part reports fixed: a stop without it was late.
  _paid = PitstopEvents::PitstopSucceeded.Subscribe([this] { _currentStopPaid = true; });
  // Sorts the stop by the flag the bonus handler sets: bonus then all fixed adds one on time, all
  // fixed alone adds one late. Swapping the two events would turn every on-time stop into a late
  // one.
  _allFixed = PitstopEvents::AllPartsFixed.Subscribe([this] {
    // How long the stop took on its own stopwatch, which starts as the scene comes up.
    if (const TimerPanel* watch = FindObjectOfType<TimerPanel>())
      _lastStopSeconds = watch->TimeElapsed();
    if (_currentStopPaid) {
      ++_pitstopsOnTime;
    } else {
      ++_pitstopsLate;
    }
  });
}

nlohmann::json RaceReport::Build(long frames) const {
  nlohmann::json cars = nlohmann::json::array();
  // The places as the tracker holds them (it re-sorts at its detectors, not here).
  PlaceTracker* places = PlaceTracker::Instance();
  for (ICar* car : FindObjectsOfType<ICar>(true)) {
    // ICar gives no object name, so the car is cast across to Component; one that is not a
    // Component is listed as "?".
    auto* component = dynamic_cast<Component*>(car);
    nlohmann::json c;
    c["name"] = component ? component->gameObject()->Name() : "?";
    // Kind and pit stops start with defaults that the casts below overwrite. Those tests are
    // separate ifs, so a car matching more than one keeps the kind set last.
    c["kind"] = "ai";
    c["distance"] = car->GetPointOnPath();
    // 0 means there is no tracker in the scene.
    c["place"] = places ? places->GetPlace(car) : 0;
    std::string state;
    if (auto* e = dynamic_cast<Entity*>(car);
        e && e->GetStateMachine() && e->GetStateMachine()->CurrentState()) {
      // typeid needs the dereferenced state to give its actual class; on the pointer it would name
      // only the declared pointer type. With no state machine or no current state, the text stays
      // empty.
      const auto& current = *e->GetStateMachine()->CurrentState();
      state = ClassName(typeid(current));
    }
    c["state"] = state;
    c["isHit"] = car->IsHit();
    c["pitStops"] = 0;
    if (auto* player = dynamic_cast<CarPlayer*>(car)) {
      c["kind"] = "player";
      // The player's fuel, tires and fire come from the global PlayerStats, unlike the computer
      // cars, which carry their own health object.
      c["fuel"] = PlayerStats::CurrentGasAmount();
      c["tires"] = PlayerStats::CurrentTireIntegrity();
      c["fire"] = PlayerStats::CurrentFireHealth();
      c["isBroken"] = player->GetCarHealth() && player->GetCarHealth()->IsBroken();
      c["pitStops"] = _playerPitStops;
      // Counted by a separate event from completed stops, so the two numbers need not agree.
      c["pitLaneEntries"] = _playerPitLaneEntries;
      c["pitstop"] = {{"started", _pitstopsStarted},
                      {"finishedOnTime", _pitstopsOnTime},
                      {"finishedLate", _pitstopsLate},
                      {"lastStopSeconds", _lastStopSeconds}};
      c["x"] = player->Body() ? player->Body()->LocalPosition().x : 0.0f;
    }
    if (const auto* ai = dynamic_cast<const CarAI*>(car)) {
      c["kind"] = "ai";
      c["pitStops"] = ai->PitStopCount();
      // A car without a health object has no fuel, tires, fire or isBroken keys at all.
      if (const CarAIHealth* health = ai->GetCarAIHealth()) {
        c["fuel"] = health->GasAmount();
        c["tires"] = health->TireIntegrity();
        c["fire"] = health->FireHealth();
        c["isBroken"] = health->IsBroken();
      }
    }
    if (const auto* tc = dynamic_cast<const TutorialCarAI*>(car)) {
      c["kind"] = "tutorial";
      c["speed"] = tc->Speed();
      c["hasFallenBack"] = tc->HasStopped();
      // Counts as released once the car has a horizontal controller.
      c["released"] = tc->GetHorizontalCarAIController() != nullptr;
      c["shown"] = tc->Body() && tc->Body()->gameObject()->ActiveSelf();
      c["x"] = tc->Body() ? tc->Body()->LocalPosition().x : 0.0f;
    }
    cars.push_back(std::move(c));
  }
  const SplinePath* track = FindObjectOfType<SplinePath>(true);
  const PlaceTextUpdater* placeText = FindObjectOfType<PlaceTextUpdater>();
  nlohmann::json loaded = nlohmann::json::array();
  // A slot that yields no scene is skipped, so the list can be shorter than the scene count.
  for (int i = 0; i < SceneManager::SceneCount(); ++i)
    if (const Scene* s = SceneManager::GetSceneAt(i)) loaded.push_back(s->BuildIndex());
  // Missing objects give neutral values here, 0 for lengths and "" for the place text, so these
  // keys are present in every report.
  return {{"scene", SceneManager::ActiveSceneIndex()},
          {"lapLength", track ? track->Length() : 0.0f},
          {"frames", frames},
          {"gameTime", Time::GameTime()},
          {"raceFinished", _raceFinished},
          {"loadedScenes", loaded},
          {"pitstopScene", PitstopJson()},
          {"raceDistance", FinishLine::Instance() ? FinishLine::Instance()->PathLength() : 0.0f},
          {"placeText", placeText ? placeText->Shown() : ""},
          {"cars", cars},
          {"tutorial", TutorialJson()},
          {"playerStats", PlayerStatsJson()}};
}

bool RaceReport::Write(const std::string& file, long frames) const {
  try {
    // Build reads the scene as it stands, so call this while the race's objects are still loaded;
    // otherwise the car list comes out empty.
    PlainFile::Replace(file, Build(frames).dump(2) + "\n");
  } catch (const ContentError& e) {
    Debug::LogError(std::string("report: ") + e.what());
    return false;
  }
  return true;
}
