#pragma once
// A pit-stop scene reduced to its flow, loaded on top of a race that holds the ledger and
// the car-body manager: the car with three tire places, three fire places and the fuel
// filler (each repair-finished list calling the car's counter for its kind), the manager
// over all seven parts, the stopwatch with its hand, and the car's drive clips on its
// animator. The player's condition is set before the load, as the race would leave it.
// Parts are repaired by starting their repair and stepping frames, as the mechanic would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IPitstopTutorial.h"
#include "pitstop/CarPartToFix.h"
#include "pitstop/CarPitstop.h"
#include "pitstop/CarPitstopAnimatorController.h"
#include "pitstop/CarPitstopEvents.h"
#include "pitstop/PitstopManager.h"
#include "pitstop/TimerPanel.h"
#include "platform/animation/Animator.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/core/Event.h"
#include "platform/scene/Find.h"
#include "progress/CarSkin.h"
#include "progress/CarSkinManager.h"
#include "progress/PlayerStats.h"
#include "support/SceneTestContext.h"

constexpr float kPitstopFrame = 0.02f;  // seconds, the fixed frame time of these tests

/// Names a table case after its `name` member.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// The pit-stop car's clips and two car bodies, for any content folder of these tests.
inline std::vector<std::pair<std::string, std::string>> PitstopTestFiles() {
  return {// Drive in and out take a second each and call back at their end.
          {"anim/pitstop-car.json", R"({"type": "AnimatorControllerAsset", "_layers": [
          {"name": "Base", "defaultState": "Parked", "states": [
            {"name": "Parked", "loop": true, "length": 1},
            {"name": "DriveIn", "length": 1, "events": [{"time": 1, "method": "OnCarDroveIn"}]},
            {"name": "DriveOut", "length": 1, "curves": [
               {"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 0, 20]]]}],
             "events": [{"time": 1, "method": "OnCarDroveOut"}]},
            {"name": "SlowDriveIn", "length": 2},
            {"name": "SlowDriveOut", "length": 2,
             "events": [{"time": 2, "method": "OnCarDroveOutSlowly"}]}]}]})"},
          {"templates/pitstop-body.json", R"({"name": "Racer", "children": [
          {"name": "Wheels", "children": [{"name": "FrontR"}, {"name": "FrontL"}]}]})"},
          {"assets/skin-racer.json", R"({"type": "CarSkin",
          "_carModel": "@templates/pitstop-body.json",
          "_frontR": "@templates/pitstop-body.json#Wheels/FrontR",
          "_frontL": "@templates/pitstop-body.json#Wheels/FrontL", "_carName": "Racer"})"},
          {"assets/skin-no-wheels.json", R"({"type": "CarSkin",
          "_carModel": "@templates/pitstop-body.json", "_carName": "NoWheels"})"}};
}

inline std::string PitstopTestContent() {
  auto files = PitstopTestFiles();
  files.emplace_back("build.json", R"({"scenes": [], "layers": {}})");
  return SceneTestContext::ScratchContent("pitstop-flow-content", files);
}

// The car's condition as the race leaves it: broken tires (0..4), fires (0..3), low fuel.
struct Condition {
  int tires = 0;
  int fires = 0;
  bool gasLow = false;
};

inline void SetCondition(const Condition& c) {
  PlayerStats::SetCarDurabilityLevel(1);
  PlayerStats::SetTireDurabilityLevel(1);
  PlayerStats::SetGasTankCapacityLevel(1);
  PlayerStats::SetPitstopSpeedLevel(1);
  PlayerStats::InitCarHealthRelatedStats();
  // Mid-band values, clear of the thresholds of the counts.
  const float tireShare[] = {0.9f, 0.7f, 0.5f, 0.3f, 0.1f};
  const float fireShare[] = {1.0f, 0.7f, 0.4f, 0.1f};
  PlayerStats::SetTireIntegrity(tireShare[c.tires] * PlayerStats::MaxTireIntegrity());
  PlayerStats::SetFireHealth(fireShare[c.fires] * PlayerStats::MaxFireHealth());
  PlayerStats::SetGasAmount((c.gasLow ? 0.5f : 1.0f) * PlayerStats::MaxGasTankCapacity());
}

// The pit-stop scene; `carExtra` adds fields to the pit-stop car, `extraObjects` adds
// root objects (each followed by a comma).
inline std::string PitstopSceneJson(float timeForStop = 60.0f, const std::string& carExtra = "",
                                    const std::string& extraObjects = "") {
  std::string parts;
  auto part = [&](const std::string& name, const std::string& tool, const std::string& hook) {
    parts += R"({"name": ")" + name + R"(", "components": [{"type": "CarPartToFix",
      "_toolType": ")" +
             tool + R"(", "_panel": "Car/)" + name + R"(/Panel",
      "_repairFinished": [{"target": "Car", "component": "CarPitstop", "method": ")" +
             hook + R"("}]}],
      "children": [{"name": "Panel", "active": false}]},)";
  };
  for (const char* n : {"Tire1", "Tire2", "Tire3"}) part(n, "Tire", "OnTireFixed");
  for (const char* n : {"Fire1", "Fire2", "Fire3"}) part(n, "FireExtinguisher", "OnFireEliminated");
  part("Gas", "GasHose", "OnTankIsFull");
  parts.pop_back();
  return R"({"objects": [)" + extraObjects + R"(
    {"name": "Manager", "components": [{"type": "PitstopManager", "_carParts": [
      "Car/Tire1", "Car/Tire2", "Car/Tire3", "Car/Fire1", "Car/Fire2", "Car/Fire3", "Car/Gas"]}]},
    {"name": "Car", "components": [
      {"type": "Animator", "_controller": "anim/pitstop-car.json"},
      {"type": "CarPitstopAnimatorController"},
      {"type": "CarPitstop", "_tirePlaces": ["Car/Tire1", "Car/Tire2", "Car/Tire3"],
       "_firePlaces": ["Car/Fire1", "Car/Fire2", "Car/Fire3"], "_gasPlace": "Car/Gas",
       "_carModel": "Car/Body/Model", "_pistopManager": "Manager")" +
         carExtra + R"(}],
     "children": [
      {"name": "Body", "position": [0, 0.5, 0], "children": [{"name": "Model"}]},)" +
         parts + R"(]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Timer", "components": [{"type": "RectTransform"},
        {"type": "TimerPanel", "_fill": "Canvas/Timer/Fill", "_timeForStop": )" +
         std::to_string(timeForStop) + R"(, "_arrow": "Canvas/Timer/Arrow"}], "children": [
        {"name": "Fill", "components": [{"type": "RectTransform"},
                                        {"type": "Image", "_fillMethod": "Radial"}]},
        {"name": "Arrow", "rotation": [0, 0, 30], "components": [{"type": "RectTransform"},
          {"type": "RotationTween", "_autoPlay": false}]}]}]}
  ]})";
}

// The race underneath: the ledger and the car-body manager live there.
inline const char* kRaceUnderneath = R"({"objects": [
  {"name": "Skins", "components": [{"type": "CarSkinManager"}]},
  {"name": "Ledger", "components": [{"type": "MoneyManager"}]}]})";

// The pit-stop tutorial as the car sees it; it notes how many parts are broken at Init.
class PitstopTestTutorial : public Behaviour, public IPitstopTutorial {
 public:
  void Init() override {
    int broken = 0;
    for (auto* part : FindObjectsOfType<CarPartToFix>())
      if (!part->IsFixed()) ++broken;
    SceneTestContext::Record("TutorialInit with " + std::to_string(broken) + " broken");
  }
};

class PitstopSceneTest : public ::testing::Test {
 protected:
  explicit PitstopSceneTest(const std::string& content = PitstopTestContent()) : ctx(content) {
    static bool registered = false;
    if (!registered) {
      Registry::Global().Component<PitstopTestTutorial>("PitstopTestTutorial");
      registered = true;
    }
    succeededSub = PitstopManager::PitstopSucceeded.Subscribe(
        [] { SceneTestContext::Record("PitstopSucceeded"); });
    allFixedSub =
        PitstopManager::AllPartsFixed.Subscribe([] { SceneTestContext::Record("AllPartsFixed"); });
    timesUpSub = TimerPanel::TimesUp.Subscribe([] { SceneTestContext::Record("TimesUp"); });
    // Heard where the scene flow hears it.
    droveOutSub =
        CarPitstopEvents::CarDroveOut.Subscribe([] { SceneTestContext::Record("CarDroveOut"); });
    Log().clear();
  }
  ~PitstopSceneTest() override { PlayerStats::Reset(); }

  /// Loads the race (its ledger counts the player's money, its car wears `skinAsset` if
  /// given), then the pit stop on top, and runs the frame in which the car breaks its parts.
  void LoadScene(const std::string& json = PitstopSceneJson(), const std::string& skinAsset = "") {
    ctx.Load(kRaceUnderneath);
    if (!skinAsset.empty())
      CarSkinManager::Instance()->SetCarSkin(
          std::dynamic_pointer_cast<CarSkin>(ContentLoader::LoadAsset(skinAsset, typeid(CarSkin))));
    Step();
    ctx.Load(json);
    Step();
  }

  CarPartToFix* Part(const std::string& name) const { return ctx.Get<CarPartToFix>("Car/" + name); }
  CarPitstop* Car() const { return ctx.Get<CarPitstop>("Car"); }
  Animator* CarAnimator() const { return ctx.Get<Animator>("Car"); }
  TimerPanel* Timer() const { return ctx.Get<TimerPanel>("Canvas/Timer"); }
  std::vector<std::string> BrokenParts() const {
    std::vector<std::string> broken;
    for (const char* n : {"Tire1", "Tire2", "Tire3", "Fire1", "Fire2", "Fire3", "Gas"})
      if (!Part(n)->IsFixed()) broken.emplace_back(n);
    return broken;
  }
  /// Repairs every broken part, one after the other, through frames.
  void RepairAll() {
    for (const std::string& name : BrokenParts()) {
      Part(name)->StartRepair(1);
      for (int i = 0; i < 400 && !Part(name)->IsFixed(); ++i) Step();
    }
  }
  static std::vector<std::string>& Log() { return SceneTestContext::Events(); }
  void Step(int frames = 1) { ctx.Step(frames, kPitstopFrame); }

  SceneTestContext ctx;

 private:
  Subscription succeededSub, allFixedSub, timesUpSub, droveOutSub;
};
