#pragma once
// A pit stop reduced to the mechanic and his tools: a floor, the mechanic (body, repair
// controller, hand and model) walked with the on-screen stick, a tire rack and a fire box
// that hold one copy each in advance, the fuel tank with its hose, and two tire places
// whose volumes reach down towards the mechanic's start by set amounts. The stick is
// worked through the input service, one finger frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "pitstop/CarPartToFix.h"
#include "pitstop/GasHoseTool.h"
#include "pitstop/ITool.h"
#include "pitstop/PoolBasedShelf.h"
#include "pitstop/Stickman.h"
#include "pitstop/StickmanController.h"
#include "platform/content/ContentLoader.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "progress/CarSkin.h"
#include "progress/PlayerStats.h"
#include "support/SceneTestContext.h"

constexpr float kMechanicFrame = 0.02f;  // seconds

inline std::string MechanicTestContent() {
  return SceneTestContext::ScratchContent(
      "mechanic-content",
      {{"build.json", R"({"scenes": [], "layers": {}})"},
       {"assets/skin-base-40.json",
        R"({"type": "CarSkin", "_basePitstopSpeed": 40, "_carName": "Quick"})"},
       {"assets/tire.json", R"({"type": "ToolData", "_toolType": "Tire", "_isTwoHanded": true})"},
       {"assets/extinguisher.json",
        R"({"type": "ToolData", "_toolType": "FireExtinguisher", "_isTwoHanded": true})"},
       {"assets/hose.json", R"({"type": "ToolData", "_toolType": "GasHose"})"},
       {"templates/tire.json", R"({"name": "Tire", "components": [
          {"type": "TireTool", "_toolData": "assets/tire.json"}]})"},
       {"templates/extinguisher.json", R"({"name": "Extinguisher", "components": [
          {"type": "FireExtinguisherTool", "_toolData": "assets/extinguisher.json"}],
          "children": [{"name": "Foam", "components": [{"type": "ParticleSystem"}]}]})"}});
}

// The rack stands behind the mechanic's start on x 0, so he can fetch a tire and walk
// up +z without leaving x 0. Where the tire places' volumes begin along z; both places stand at z
// 6, at x -3 and +3 unless a test moves them.
struct WheelLayout {
  float aX = -3.0f, bX = 3.0f;
  float aStartZ = 3.0f, bStartZ = 4.0f;
};

inline std::string MechanicSceneJson(const WheelLayout& w, Vec3 mechanicAt = {0, 1, 0}) {
  auto wheel = [](const std::string& name, float x, float startZ) {
    // The volume runs from startZ to z 9, and across x -1..1 wherever the place stands.
    const float depth = 9.0f - startZ;
    const float centreZ = (startZ + 9.0f) / 2.0f - 6.0f;
    const float width = 2.0f;
    const float centreX = -x;
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 1, 6], "components": [
      {"type": "BoxCollider", "_isTrigger": true, "_center": [)" +
           std::to_string(centreX) + ", 0, " + std::to_string(centreZ) + R"(], "_size": [)" +
           std::to_string(width) + ", 3, " + std::to_string(depth) + R"(]},
      {"type": "CarPartToFix", "_toolType": "Tire", "_repairFinished": [
        {"target": "Mechanic", "component": "RepairController", "method": "OnPartFixed"},
        {"target": "Mechanic", "component": "Stickman", "method": "DisposeTool"}]}]})";
  };
  return R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [
    {"type": "BoxCollider", "_size": [80, 1, 80]}]},
  {"name": "Stick", "components": [{"type": "FloatingJoystick"}]},
  {"name": "Mechanic", "position": [)" +
         std::to_string(mechanicAt.x) + ", " + std::to_string(mechanicAt.y) + ", " +
         std::to_string(mechanicAt.z) + R"(], "components": [
    {"type": "CharacterController", "_radius": 0.4, "_height": 1.8},
    {"type": "RepairController"},
    {"type": "Stickman", "_tireHandle": "Mechanic/Model/Hand", "_modelTransform": "Mechanic/Model",
     "_joystick": "Stick"}],
   "children": [{"name": "Model", "children": [
     {"name": "Hand", "position": [0.3, 0.2, 0.4], "rotation": [0, 30, 0]}]}]},
  {"name": "TireRack", "position": [0, 1, -4], "components": [
    {"type": "BoxCollider", "_isTrigger": true, "_size": [2, 3, 2]},
    {"type": "PoolBasedShelf", "_toolTemplate": "@templates/tire.json", "_toolType": "Tire",
     "_poolSize": 1}]},
  {"name": "FireBox", "position": [8, 1, 0], "components": [
    {"type": "BoxCollider", "_isTrigger": true, "_size": [2, 3, 2]},
    {"type": "PoolBasedShelf", "_toolTemplate": "@templates/extinguisher.json",
     "_toolType": "FireExtinguisher", "_poolSize": 1}]},
  {"name": "Tank", "position": [0, 1, -8], "components": [
    {"type": "BoxCollider", "_isTrigger": true, "_size": [2, 3, 2]},
    {"type": "GasShelf", "_toolType": "GasHose", "_gasHose": "Hose"}]},
  {"name": "Hose", "position": [2, 1, -8], "components": [
    {"type": "GasHoseTool", "_toolData": "assets/hose.json", "_tankTransform": "Tank"}]},
  )" + wheel("WheelA", w.aX, w.aStartZ) +
         ",\n" + wheel("WheelB", w.bX, w.bStartZ) + "]}";
}

class MechanicSceneTest : public ::testing::Test {
 protected:
  explicit MechanicSceneTest(const std::string& content = MechanicTestContent()) : ctx(content) {
    Input::Reset();
    Canvas::SetScreenSize(1080, 1920);
    PlayerStats::SetPitstopSpeedLevel(1);
  }
  ~MechanicSceneTest() override {
    Input::Reset();
    PlayerStats::Reset();
  }

  void LoadScene(const WheelLayout& w = {}, Vec3 mechanicAt = {0, 1, 0}) {
    ctx.Load(MechanicSceneJson(w, mechanicAt));
  }
  static void UseBodyWithBase40() {
    PlayerStats::SetPlayerCarSkin(std::dynamic_pointer_cast<CarSkin>(
        ContentLoader::LoadAsset("assets/skin-base-40.json", typeid(CarSkin))));
  }

  Stickman* Mechanic() const { return ctx.Get<Stickman>(mechanicPath); }
  Vec3 MechanicAt() const { return ctx.Find(mechanicPath)->transform()->Position(); }
  CarPartToFix* Part(const std::string& name) const { return ctx.Get<CarPartToFix>(name); }
  PoolBasedShelf* Shelf(const std::string& name) const { return ctx.Get<PoolBasedShelf>(name); }
  GameObject* HeldObject() const {
    auto* c = dynamic_cast<Component*>(Mechanic()->CurrentTool());
    return c ? c->gameObject() : nullptr;
  }
  void Step(int frames = 1) { ctx.Step(frames, kMechanicFrame); }

  /// Holds the stick at `dir` (length up to 1) for `frames` frames, then lets go.
  void HoldStick(Vec2 dir, int frames) {
    PressStick();
    for (int i = 0; i < frames; ++i) MoveStick(dir);
    ReleaseStick();
  }
  /// Walks at full stick towards a point on the floor until within `reach` of it, then
  /// lets go and stands for a frame; false when it is not reached in `maxFrames`.
  bool WalkTo(Vec3 target, float reach = 0.3f, int maxFrames = 600) {
    PressStick();
    for (int i = 0; i < maxFrames; ++i) {
      Vec3 d = target - MechanicAt();
      d.y = 0.0f;
      if (Length(d) < reach) {
        ReleaseStick();
        return true;
      }
      // Slow down on the last stretch so as not to overshoot.
      const float speed = Mechanic()->InputController()->PlayerSpeed() * kMechanicFrame;
      const float share = std::min(1.0f, Length(d) / speed);
      const Vec3 n = glm::normalize(d) * share;
      MoveStick({n.x, n.z});
    }
    ReleaseStick();
    return false;
  }
  void PressStick() {
    Input::FeedTouch(1, TouchPhase::Began, kStickCentre);
    Step();
  }
  void MoveStick(Vec2 dir) {
    const float radius = ctx.Get<FloatingJoystick>(stickPath)->RadiusPixels();
    Input::FeedTouch(1, TouchPhase::Moved, kStickCentre + dir * radius);
    Step();
  }
  void ReleaseStick() {
    Input::FeedTouch(1, TouchPhase::Ended, kStickCentre);
    Step(2);
  }

  static inline const Vec2 kStickCentre{540, 600};
  SceneTestContext ctx;
  std::string mechanicPath = "Mechanic";
  std::string stickPath = "Stick";
};
