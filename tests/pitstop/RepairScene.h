#pragma once
// A pit-stop scene reduced to the repair: a mechanic (a walking body that answers which
// tool he holds, with his repair controller), a tire place and the fuel filler of the car
// with their panels and trigger volumes, a plain tire and a gas hose that returns to its
// shelf, the progress circle and the done marker on the canvas, and a log of what the
// parts' callback lists and the tools were asked. Content lives in a scratch folder
// written once per test process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pitstop/CarPartToFix.h"
#include "pitstop/IMechanic.h"
#include "pitstop/IShelfTool.h"
#include "pitstop/ITool.h"
#include "pitstop/RepairController.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/physics/CharacterController.h"
#include "progress/CarSkin.h"
#include "progress/PlayerStats.h"
#include "support/SceneTestContext.h"

constexpr float kRepairFrame = 0.02f;  // seconds, the fixed frame time of these tests

inline std::string RepairTestContent() {
  return SceneTestContext::ScratchContent(
      "repair-content", {{"build.json", R"({"scenes": [], "layers": {}})"},
                         {"assets/skin-base-40.json",
                          R"({"type": "CarSkin", "_basePitstopSpeed": 40, "_carName": "Quick"})"}});
}

// A tool in the mechanic's hand; it notes each use in the scene log.
class RepairTestTool : public Behaviour, public ITool {
 public:
  ToolType ItemType() const override { return _itemType; }
  bool IsTwoHanded() const override { return false; }
  int ToolSkillLevel() const override { return PlayerStats::PlayerCarStats().PitStopSpeedLevel(); }
  void UseTool() override { Note("UseTool"); }
  void FinishUseTool() override { Note("FinishUseTool"); }

  static void Describe(TypeInfo<RepairTestTool>& t) { DescribeTool(t); }

 protected:
  template <class T>
  static void DescribeTool(TypeInfo<T>& t) {
    t.Field("_itemType", &RepairTestTool::_itemType);
  }
  void Note(const std::string& what) const {
    SceneTestContext::Record(gameObject()->Name() + ":" + what);
  }

  ToolType _itemType = ToolType::Tire;
};

// A tool that goes back to its shelf by itself.
class RepairTestShelfTool : public RepairTestTool, public IShelfTool {
 public:
  IRepairShelf* Shelf() const override { return nullptr; }
  void SetShelf(IRepairShelf*) override {}
  void ReturnToShelf() override { Note("ReturnToShelf"); }

  static void Describe(TypeInfo<RepairTestShelfTool>& t) { DescribeTool(t); }
};

// The mechanic as a part sees him: a body holding a tool, or none.
class RepairTestMechanic : public Behaviour, public IMechanic {
 public:
  ITool* CurrentTool() const override { return _tool.Get(); }
  void SetTool(ITool* tool) { _tool = tool; }

 private:
  Ref<ITool> _tool;
};

// Where the parts' callback lists report.
class RepairTestLog : public Behaviour {
 public:
  void TireFixed() { SceneTestContext::Record("TireFixed"); }
  void TankIsFull() { SceneTestContext::Record("TankIsFull"); }
  void TireBroken() { SceneTestContext::Record("TireBroken"); }

  static void Describe(TypeInfo<RepairTestLog>& t) {
    t.Method("TireFixed", &RepairTestLog::TireFixed);
    t.Method("TankIsFull", &RepairTestLog::TankIsFull);
    t.Method("TireBroken", &RepairTestLog::TireBroken);
  }
};

// The mechanic stands 10 units left of the tire place; the filler is 10 units right of
// it. Each place's volume reaches 2 units around it.
inline const char* kRepairScene = R"({"objects": [
  {"name": "Mechanic", "position": [-10, 1, 0], "components": [
    {"type": "CharacterController", "_radius": 0.4, "_height": 1.8},
    {"type": "RepairTestMechanic"},
    {"type": "RepairController", "_repairmentDone": "Canvas/Done"}]},
  {"name": "Tools", "children": [
    {"name": "Tire", "components": [{"type": "RepairTestTool", "_itemType": "Tire"}]},
    {"name": "Extinguisher", "components": [
      {"type": "RepairTestTool", "_itemType": "FireExtinguisher"}]},
    {"name": "Hose", "components": [{"type": "RepairTestShelfTool", "_itemType": "GasHose"}]}]},
  {"name": "Wheel", "position": [0, 1, 0], "components": [
    {"type": "BoxCollider", "_isTrigger": true, "_size": [4, 4, 4]},
    {"type": "CarPartToFix", "_panel": "Wheel/Panel", "_toolType": "Tire",
     "_pointTarget": "Wheel/Point",
     "_repairFinished": [
       {"target": "Mechanic", "component": "RepairController", "method": "OnPartFixed"},
       {"target": "Log", "component": "RepairTestLog", "method": "TireFixed"}],
     "_onBroken": [{"target": "Log", "component": "RepairTestLog", "method": "TireBroken"}]}],
   "children": [
    {"name": "Panel", "active": false, "components": [{"type": "CarPartPanel"}]},
    {"name": "Point", "position": [0, 2, 0]}]},
  {"name": "Filler", "position": [10, 1, 0], "components": [
    {"type": "BoxCollider", "_isTrigger": true, "_size": [4, 4, 4]},
    {"type": "CarPartToFix", "_panel": "Filler/Panel", "_toolType": "GasHose",
     "_repairFinished": [
       {"target": "Mechanic", "component": "RepairController", "method": "OnPartFixed"},
       {"target": "Log", "component": "RepairTestLog", "method": "TankIsFull"}]}],
   "children": [{"name": "Panel", "active": false, "components": [{"type": "CarPartPanel"}]}]},
  {"name": "Log", "components": [{"type": "RepairTestLog"}]},
  {"name": "Camera", "position": [0, 10, -20], "rotation": [20, 0, 0],
   "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [
    {"type": "Canvas"},
    {"type": "RepairProgressCircle", "_fillImage": "Canvas/Circle/Fill",
     "_background": "Canvas/Circle", "_player": "Mechanic", "_offset": [0, 150],
     "_cam": "Camera"}], "children": [
    {"name": "Circle", "components": [{"type": "RectTransform", "_sizeDelta": [120, 120]},
                                      {"type": "Image", "_type": "Circle"}], "children": [
      {"name": "Fill", "components": [{"type": "RectTransform", "_sizeDelta": [100, 100]},
                                      {"type": "Image", "_fillMethod": "Radial",
                                       "_fillAmount": 0.5}]}]},
    {"name": "Done", "active": false, "components": [
      {"type": "RectTransform", "_sizeDelta": [200, 80]},
      {"type": "RepairmentDone", "_player": "Mechanic", "_offset": [0, 250], "_cam": "Camera"}]}]}
]})";

class RepairSceneTest : public ::testing::Test {
 protected:
  RepairSceneTest() : ctx(RepairTestContent()) {
    static bool registered = false;
    if (!registered) {
      Registry& r = Registry::Global();
      r.Component<RepairTestTool>("RepairTestTool");
      r.Component<RepairTestShelfTool>("RepairTestShelfTool");
      r.Component<RepairTestMechanic>("RepairTestMechanic");
      r.Component<RepairTestLog>("RepairTestLog");
      registered = true;
    }
    PlayerStats::SetPitstopSpeedLevel(1);  // a save's lowest level (program start has 0)
  }
  ~RepairSceneTest() override { PlayerStats::Reset(); }

  /// Loads the scene; the parts read the car body's base speed as they are created.
  void LoadScene() {
    ctx.Load(kRepairScene);
    progressSub =
        CarPartToFix::RepairProgressChanged.Subscribe([this](float p) { progress.push_back(p); });
    startedSub = RepairController::StartedRepair.Subscribe(
        [] { SceneTestContext::Record("StartedRepair"); });
    stoppedSub = RepairController::StoppedRepair.Subscribe(
        [] { SceneTestContext::Record("StoppedRepair"); });
  }
  static void UseBodyWithBase40() {
    PlayerStats::SetPlayerCarSkin(std::dynamic_pointer_cast<CarSkin>(
        ContentLoader::LoadAsset("assets/skin-base-40.json", typeid(CarSkin))));
  }

  CarPartToFix* Part(const std::string& name) const { return ctx.Get<CarPartToFix>(name); }
  ITool* Tool(const std::string& name) const {
    GameObject* go = ctx.Find("Tools/" + name);
    return go ? go->GetComponent<ITool>() : nullptr;
  }
  RepairController* Controller() const { return ctx.Get<RepairController>("Mechanic"); }
  RepairTestMechanic* Mechanic() const { return ctx.Get<RepairTestMechanic>("Mechanic"); }
  bool Shown(const std::string& path) const { return ctx.Find(path)->ActiveInHierarchy(); }
  static std::vector<std::string>& Log() { return SceneTestContext::Events(); }
  void Step(int frames = 1) { ctx.Step(frames, kRepairFrame); }

  SceneTestContext ctx;
  std::vector<float> progress;  // every RepairProgressChanged, in order

 private:
  Subscription progressSub, startedSub, stoppedSub;
};
