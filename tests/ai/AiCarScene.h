#pragma once
// A race scene reduced to computer cars: a long straight track, the finish line with its
// race distance, the place tracker, an optional body catalogue, and cars as the grid
// spawner finds them (inactive, with body, model, wheels, probes, fire effects and
// pit-zone sensor). Content lives in a scratch folder written once per test process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/CarAI.h"
#include "ai/CarAIHealth.h"
#include "core/StateMachine.h"
#include "progress/PlayerStats.h"
#include "race/PathFollowerController.h"
#include "race/PitstopEnterController.h"
#include "race/PlaceTracker.h"
#include "support/SceneTestContext.h"

constexpr float kFrame = 1.0f / 60.0f;  // the fixed frame time of the tests
constexpr float kAiSpeed = 24.0f;       // the template's tuning speed

inline std::string AiCarTestContent() {
  return SceneTestContext::ScratchContent(
      "ai-content", {{"build.json", R"({"scenes": [], "layers": {"Car": 8, "PitZone": 9}})"},
                     {"assets/ai-24.json", R"({"type": "EntityData", "_speed": 24})"},
                     {"templates/red-body.json",
                      R"({"name": "RedBody", "children": [
      {"name": "Shell"},
      {"name": "Wheels", "children": [{"name": "WheelFR"}, {"name": "WheelFL"}]}]})"},
                     {"assets/skin-red.json",
                      R"({"type": "CarSkin",
      "_carModel": "@templates/red-body.json",
      "_frontR": "@templates/red-body.json#Wheels/WheelFR",
      "_frontL": "@templates/red-body.json#Wheels/WheelFL",
      "_basePitstopSpeed": 10, "_carName": "Red"})"},
                     {"assets/skin-bare.json",
                      R"({"type": "CarSkin", "_basePitstopSpeed": 5, "_carName": "Bare"})"},
                     {"assets/skin-default.json",
                      R"({"type": "CarSkin", "_basePitstopSpeed": 7, "_carName": "Default"})"}});
}

// One computer car named `name`, its root inactive as the spawner makes it.
inline std::string AiCarJson(const std::string& name) {
  const std::string p = name + "/Body/";
  return R"({"name": ")" + name + R"(", "active": false, "components": [
      {"type": "CarAI", "_entityData": "assets/ai-24.json", "_car": ")" +
         name + R"(/Body", "_carModel": ")" + p +
         R"(Model", "_defaultCarSkin": "assets/skin-default.json", "_yOffset": 0.5,
       "_raycastOrigin": ")" +
         p + R"(Centre", "_rightBoundRayCastOrigin": ")" + p +
         R"(RightEdge", "_leftBoundRayCastOrigin": ")" + p + R"(LeftEdge",
       "_sideRayOrigins": [")" +
         p + R"(Side0", ")" + p + R"(Side1", ")" + p + R"(Side2"],
       "_carLayer": "Car", "_pitstopController": ")" +
         p + R"(PitSensor", "_minDistanceBetweenCars": 6},
      {"type": "CarAIHealth", "_carFireParticles": [")" +
         p + R"(Fire1", ")" + p + R"(Fire2", ")" + p + R"(Fire3"]}],
     "children": [
      {"name": "Body", "layer": "Car", "components": [
        {"type": "Rigidbody", "_useGravity": false, "_mass": 1,
         "_constraints": ["FreezePositionY", "FreezePositionZ", "FreezeRotationX", "FreezeRotationZ"]},
        {"type": "BoxCollider", "_size": [2, 1.2, 4]},
        {"type": "CarHitDetector"}],
       "children": [
        {"name": "Model", "children": [{"name": "Shell"}]},
        {"name": "FrontL"}, {"name": "FrontR"},
        {"name": "Centre", "position": [0, 0.5, 2.2]},
        {"name": "RightEdge", "position": [1, 0.5, 2.2]},
        {"name": "LeftEdge", "position": [-1, 0.5, 2.2]},
        {"name": "Side0", "position": [0, 0.5, -1]},
        {"name": "Side1", "position": [0, 0.5, 0]},
        {"name": "Side2", "position": [0, 0.5, 1]},
        {"name": "Fire1", "components": [{"type": "ParticleSystem"}]},
        {"name": "Fire2", "components": [{"type": "ParticleSystem"}]},
        {"name": "Fire3", "components": [{"type": "ParticleSystem"}]},
        {"name": "PitSensor", "components": [
          {"type": "BoxCollider", "_isTrigger": true, "_size": [1, 1, 1]},
          {"type": "PitstopEnterController", "_pitstopZoneLayer": "PitZone"}]}]}]})";
}

struct AiSceneOptions {
  int cars = 1;               // named AI0, AI1, ...
  std::string skins;          // catalogue entries, JSON list; empty: no catalogue
  float raceDistance = 5000;  // the finish line's path length
  std::string extraObjects;   // more objects, JSON, each preceded by a comma
};

inline std::string AiSceneJson(const AiSceneOptions& o) {
  std::string objects = R"(
    {"name": "Path", "components": [{"type": "SplinePath", "_points":
      [[0,0,0],[0,0,2000],[0,0,4000],[0,0,6000],[300,0,6000],[300,0,0]]}]},
    {"name": "Finish", "components": [{"type": "FinishLine", "_lapCount": 1, "_pathLength": )" +
                        std::to_string(o.raceDistance) + R"(}]},
    {"name": "Places", "components": [{"type": "PlaceTracker"}]})";
  if (!o.skins.empty())
    objects += R"(,
    {"name": "Skins", "components": [{"type": "CarSkinManager", "_carSkinDB": )" +
               o.skins + "}]}";
  objects += o.extraObjects;
  for (int i = 0; i < o.cars; ++i) objects += ",\n" + AiCarJson("AI" + std::to_string(i));
  return R"({"objects": [)" + objects + "]}";
}

class AiCarTest : public ::testing::Test {
 protected:
  AiCarTest() : ctx(AiCarTestContent()) {}

  // Loads the scene and places car i at `starts[i]` along the path (x: its grid slot),
  // then the place tracker collects them.
  void Build(const AiSceneOptions& options, const std::vector<Vec3>& starts) {
    ctx.Load(AiSceneJson(options));
    cars.clear();
    for (int i = 0; i < options.cars; ++i) {
      CarAI* car = ctx.Get<CarAI>("AI" + std::to_string(i));
      car->SetCarPosition(i < static_cast<int>(starts.size()) ? starts[i] : Vec3(0, 0, 100));
      car->InitCar();
      cars.push_back(car);
    }
    if (PlaceTracker* places = ctx.Get<PlaceTracker>("Places")) places->InitializePlaceTracker();
    ctx.Step(1, kFrame);
  }
  void Build1(Vec3 start = Vec3(0, 0, 100), const std::string& skins = "") {
    AiSceneOptions o;
    o.skins = skins;
    Build(o, {start});
  }

  void Frames(int n) { ctx.Step(n, kFrame); }
  template <class S>
  bool In(int i = 0) const {
    return dynamic_cast<S*>(cars[i]->GetStateMachine()->CurrentState()) != nullptr;
  }
  // Frames until car i is in state S, at most `limit`; false when it never got there.
  template <class S>
  bool RunUntil(int limit, int i = 0) {
    for (int f = 0; f < limit; ++f) {
      if (In<S>(i)) return true;
      Frames(1);
    }
    return In<S>(i);
  }
  // Frames car i spends in S from now on (it must be in S), at most `limit`.
  template <class S>
  int FramesIn(int limit, int i = 0) {
    int n = 0;
    while (In<S>(i) && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
  CarAIHealth* Health(int i = 0) const { return cars[i]->GetCarAIHealth(); }
  PitstopEnterController* Sensor(int i = 0) const {
    return ctx.Get<PitstopEnterController>("AI" + std::to_string(i) + "/Body/PitSensor");
  }
  Transform* Body(int i = 0) const {
    return ctx.Find("AI" + std::to_string(i) + "/Body")->transform();
  }
  // Tires at 40 %: the car needs the pit.
  void Wear(int i = 0) { Health(i)->CalculateIntegrity(0.6f * Health(i)->MaxTireDurability()); }
  void Zone(bool inZone, int i = 0) { Sensor(i)->PitstopZoneEntered.Invoke(inZone); }

  SceneTestContext ctx;
  std::vector<CarAI*> cars;
};
