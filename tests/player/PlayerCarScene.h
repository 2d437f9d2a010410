#pragma once
// A race scene reduced to the player's car: a long straight path, a stand-in for the scene
// loader that notes each pit-stop request, the
// chase camera and the car as the grid spawner finds it (inactive, with its body, model,
// wheels, flasher, fire effects and pit-zone sensor), placed and initialised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IPitstopLoader.h"
#include "core/StateMachine.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/core/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "player/CarHealth.h"
#include "player/CarPlayer.h"
#include "player/HorizontalCarPlayerController.h"
#include "player/PlayerCarTestContent.h"
#include "progress/PlayerStats.h"
#include "race/PathFollowerController.h"
#include "race/PitstopEnterController.h"
#include "support/SceneTestContext.h"

constexpr float kFrame = 1.0f / 60.0f;  // the fixed frame time of the tests
constexpr float kCarSpeed = 27.0f;      // the tuning asset's speed

struct CarSceneOptions {
  std::string skins;           // the body catalogue file, or none: no catalogue in the scene
  bool carHitDetector = true;  // the car-to-car collision sensor on the body
  bool hitDetector = true;     // the player's extra sensor on the body
  std::string extraObjects;    // more objects, JSON, each followed by a comma
  std::string carFields;       // more fields of the car, JSON, each after a comma
};

// The scene flow as the car asks it for the pit stop; the request goes to the log only,
// as these scenes have no pit-stop scene to load.
class PitstopLoaderProbe : public Behaviour, public IPitstopLoader {
 public:
  void LoadPitStop() override { Debug::Log("PitstopLoaderProbe: the pit stop is asked for"); }
};

inline std::string CarSceneJson(const CarSceneOptions& o) {
  std::string sensors;
  if (o.carHitDetector) sensors += R"(, {"type": "CarHitDetector"})";
  if (o.hitDetector) sensors += R"(, {"type": "HitDetector", "_player": "Car"})";
  std::string skins;
  if (!o.skins.empty())
    skins = R"({"name": "Skins", "components": [{"type": "CarSkinManager", "_playerCarSkinDB": ")" +
            o.skins + R"("}]},)";
  return R"({"objects": [
    {"name": "Path", "components": [{"type": "SplinePath", "_points":
      [[0,0,0],[0,0,500],[0,0,1000],[300,0,1000],[300,0,500],[300,0,0]]}]},
    )" + skins +
         o.extraObjects + R"(
    {"name": "Loader", "components": [{"type": "PitstopLoaderProbe"}]},
    {"name": "Camera", "components": [
      {"type": "FollowLerp", "_target": "Car/CamTarget", "_carRoot": "Car"}]},
    {"name": "Car", "active": false, "layer": "Car", "components": [
      {"type": "CarPlayer", "_entityData": "assets/car-27.json", "_sceneLoader": "Loader",
       "_pitstopController": "Car/Body/PitSensor", "_carSkin": "assets/skin-scene.json",
       "_car": "Car/Body", "_carModel": "Car/Body/Model", "_yOffset": 0.5,
       "_flasher": "Car/Body/Flasher", "_camFollower": "Camera",
       "_cameraFollowTarget": "Car/CamTarget",
       "_frontWheels": ["Car/Body/FrontL", "Car/Body/FrontR"])" +
         o.carFields + R"(},
      {"type": "CarHealth",
       "_carFireParticles": ["Car/Body/Fire1", "Car/Body/Fire2", "Car/Body/Fire3"]}],
     "children": [
      {"name": "CamTarget", "position": [0, 6, -0.45]},
      {"name": "Body", "layer": "Car", "components": [
        {"type": "Rigidbody", "_useGravity": false,
         "_constraints": ["FreezePositionY", "FreezePositionZ", "FreezeRotationX", "FreezeRotationZ"]},
        {"type": "BoxCollider", "_size": [2, 1.2, 4]})" +
         sensors + R"(],
       "children": [
        {"name": "Model", "children": [{"name": "Shell"}]},
        {"name": "FrontL"}, {"name": "FrontR"}, {"name": "Driver"},
        {"name": "Flasher", "components": [{"type": "HitFlasher", "_driver": "Car/Body/Driver"}]},
        {"name": "Fire1", "components": [{"type": "ParticleSystem"}]},
        {"name": "Fire2", "components": [{"type": "ParticleSystem"}]},
        {"name": "Fire3", "components": [{"type": "ParticleSystem"}]},
        {"name": "PitSensor", "components": [
          {"type": "BoxCollider", "_isTrigger": true, "_size": [1, 1, 1]},
          {"type": "PitstopEnterController", "_pitstopZoneLayer": "PitZone"}]}]}]}
  ]})";
}

class PlayerCarTest : public ::testing::Test {
 protected:
  PlayerCarTest() : ctx(PlayerCarTestContent()) {
    static bool registered = false;
    if (!registered) {
      Registry::Global().Component<PitstopLoaderProbe>("PitstopLoaderProbe");
      registered = true;
    }
  }

  // Loads the scene, fills the car's condition as the race manager does, and lets the
  // spawner's calls place the car 50 units along the path.
  void Build(const CarSceneOptions& options = {}) {
    ctx.Load(CarSceneJson(options));
    PlayerStats::InitCarHealthRelatedStats();
    car = ctx.Get<CarPlayer>("Car");
    car->SetCarPosition(Vec3(3, 0, 50));
    car->InitCar();
    body = ctx.Find("Car/Body")->transform();
    health = car->GetCarHealth();
    sensor = ctx.Get<PitstopEnterController>("Car/Body/PitSensor");
    switches.clear();
    switchSub = CarPlayer::OnPistopSwitched.Subscribe([this](bool on) { switches.push_back(on); });
    ctx.Step(1, kFrame);
  }

  void Frames(int n) { ctx.Step(n, kFrame); }
  // Released by the lights, then one frame to leave the stop state.
  void Start() {
    car->StartRace();
    Frames(1);
  }
  template <class S>
  bool In() const {
    return dynamic_cast<S*>(car->GetStateMachine()->CurrentState()) != nullptr;
  }
  // 200 units of tire wear: exactly 80 % left, so the car needs a pit stop.
  void Wear() { health->CalculateIntegrity(200); }
  void Zone(bool inZone) { sensor->PitstopZoneEntered.Invoke(inZone); }
  // The body held at a sideways offset (the player's drag would put it there).
  void PlaceBody(float x) { car->PlayerInputController()->PlaceBodySideways(x); }
  // In the zone, the widened lane open and the body within a unit of its edge.
  void IntoPitLane() {
    Zone(true);
    PlaceBody(-18.5f);
  }

  SceneTestContext ctx;
  CarPlayer* car = nullptr;
  Transform* body = nullptr;
  CarHealth* health = nullptr;
  PitstopEnterController* sensor = nullptr;
  std::vector<bool> switches;  // OnPistopSwitched values, in order
  Subscription switchSub;
};
