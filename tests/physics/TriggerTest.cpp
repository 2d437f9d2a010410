/*
 * Checks when trigger callbacks fire, who hears them and what ends an overlap, by loading small
 * JSON scenes and stepping them. ContactProbe components log what they hear as
 * "Listener:Event:Other"; the tests read the log back by prefix with EventsOf and reduce it with
 * Folded or Count. The log is reached through static calls rather than through a context object,
 * so a test that needs only its latest events clears it first. Component types that a scene names
 * must be registered before that scene loads.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsTestTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"

namespace {
// Consecutive repeats folded into one, so "enter, stay x N, exit" reads as three.
std::vector<std::string> Folded(const std::vector<std::string>& events) {
  std::vector<std::string> out;
  // Only neighbours are compared, so a second enter after an exit still shows up as its own entry.
  for (const auto& e : events)
    if (out.empty() || out.back() != e) out.push_back(e);
  return out;
}

// Matches whole event strings, unlike EventsOf, which matches prefixes.
int Count(const std::vector<std::string>& events, const std::string& what) {
  return static_cast<int>(std::count(events.begin(), events.end(), what));
}

// A static trigger box at the origin and a kinematic car driving through it along +x.
const char* kDriveThrough = R"({"objects": [
  {"name": "Zone", "components": [
    {"type": "BoxCollider", "_isTrigger": true, "_size": [2, 2, 2]},
    {"type": "ContactProbe"}]},
  {"name": "Car", "position": [-5, 0, 0], "components": [
    {"type": "Rigidbody", "_isKinematic": true},
    {"type": "BoxCollider", "_size": [1, 1, 1]},
    {"type": "TestMover", "_velocity": [5, 0, 0]},
    {"type": "ContactProbe"}]}
]})";

class TriggerTest : public ::testing::Test {
 protected:
  // The scenes name ContactProbe and TestMover as strings, so both must be known before a test
  // calls Load.
  void SetUp() override { RegisterPhysicsTestTypes(); }
  SceneTestContext ctx;
};
}  // namespace

TEST_F(TriggerTest, KinematicBodyThroughVolumeEntersStaysAndExitsOnceEach) {
  ctx.Load(kDriveThrough);
  ctx.Simulate(3.0f);
  // From x = -5 at 5 units a second for 3 s the car ends near x = 10. Stopping short of the zone's
  // far side would make the exit checks below meaningless.
  ASSERT_GT(ctx.Find("Car")->transform()->Position().x, 5.0f);

  const auto car = EventsOf("Car:");
  EXPECT_EQ(Folded(car), (std::vector<std::string>{"Car:TriggerEnter:Zone", "Car:TriggerStay:Zone",
                                                   "Car:TriggerExit:Zone"}));
  // Folded would hide two enters in a row, so the single enter and exit are counted on the
  // unfolded list.
  EXPECT_EQ(Count(car, "Car:TriggerEnter:Zone"), 1);
  EXPECT_EQ(Count(car, "Car:TriggerExit:Zone"), 1);
  // About 0.6 s of overlap at 50 steps a second.
  EXPECT_GE(Count(car, "Car:TriggerStay:Zone"), 25);
  // The boxes overlap while the car's centre is within 1 + 0.5 of the origin: 3 units at 5 a
  // second is 0.6 s, or about 30 steps. Five either way allows for the steps at the edges.
  EXPECT_LE(Count(car, "Car:TriggerStay:Zone"), 35);

  // The zone has no Rigidbody of its own, yet it must hear the same sequence with the car as the
  // other party.
  const auto zone = EventsOf("Zone:");
  EXPECT_EQ(Folded(zone), (std::vector<std::string>{"Zone:TriggerEnter:Car", "Zone:TriggerStay:Car",
                                                    "Zone:TriggerExit:Car"}));
  EXPECT_TRUE(EventsOf("Car:Collision").empty());  // a trigger never makes contacts
}

TEST_F(TriggerTest, OverlapCountsTheShapesNotTheirBounds) {
  // A sphere trigger of radius 1; small boxes placed inside its bounding cube. Only the
  // ones that reach the sphere itself are inside.
  struct Case {
    // The box is 0.1 wide, so its nearest corner is 0.05 closer on each axis. At (0.9, 0.9, 0)
    // that leaves 0.85 * sqrt(2) = 1.20, beyond the radius of 1; at (0.5, 0.5, 0) it leaves 0.45 *
    // sqrt(2) = 0.64, inside.
    Vec3 at;
    bool inside;
  } cases[] = {
      {{0.9f, 0.9f, 0.0f}, false},  // in the cube's corner, outside the ball
      {{0.85f, 0.85f, 0.85f}, false},
      {{0.5f, 0.5f, 0.0f}, true},
      {{0.0f, 0.0f, 1.0f}, true},
  };
  ctx.Load(R"({"objects": [{"name": "Ball", "components": [
    {"type": "SphereCollider", "_isTrigger": true, "_radius": 1}, {"type": "ContactProbe"}]}]})");
  for (const Case& c : cases) {
    // One ball serves all the cases, so an enter from an earlier box would otherwise be counted
    // again.
    SceneTestContext::Events().clear();
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition(c.at);
    box->AddComponent<Rigidbody>()->SetIsKinematic(true);
    box->AddComponent<BoxCollider>()->SetSize(Vec3(0.1f));
    ctx.Step(2);
    EXPECT_EQ(Count(EventsOf("Ball:"), "Ball:TriggerEnter:Box"), c.inside ? 1 : 0)
        << c.at.x << "," << c.at.y << "," << c.at.z;
    // Gone before the next case starts, as the next box has the same name and would be confused
    // with this one in the log.
    GameObject::DestroyImmediate(box);
  }
}

// The car has a body and a probe but no collider; the only trigger is on its child. One overlap
// must therefore be reported twice, to the collider's own object and to the object holding the
// body.
TEST_F(TriggerTest, ChildTriggerOfABodyReachesTheChildAndTheBody) {
  ctx.Load(R"({"objects": [
    {"name": "Shelf", "components": [{"type": "BoxCollider", "_size": [1, 1, 1]}]},
    {"name": "Car", "position": [0.3, 0, 0], "components": [
      {"type": "Rigidbody", "_isKinematic": true}, {"type": "ContactProbe"}],
     "children": [{"name": "Sensor", "components": [
      {"type": "BoxCollider", "_isTrigger": true}, {"type": "ContactProbe"}]}]}
  ]})");
  ctx.Step(2);
  EXPECT_EQ(Count(EventsOf("Car:"), "Car:TriggerEnter:Shelf"), 1);
  EXPECT_EQ(Count(EventsOf("Sensor:"), "Sensor:TriggerEnter:Shelf"), 1);
  EXPECT_EQ(ctx.Get<Collider>("Car/Sensor")->AttachedRigidbody(), ctx.Get<Rigidbody>("Car"));
}

// A collider that goes away (disabled, deactivated, destroyed) leaves its pairs silently:
// nobody hears an exit, and coming back while overlapping is a fresh enter.
TEST_F(TriggerTest, ColliderLeavingTheWorldEndsItsPairsSilently) {
  enum class Leave { Disable, Deactivate, Destroy };
  for (Leave how : {Leave::Disable, Leave::Deactivate, Leave::Destroy}) {
    SceneTestContext local;
    RegisterPhysicsTestTypes();
    local.Load(R"({"objects": [
      {"name": "Zone", "components": [
        {"type": "BoxCollider", "_isTrigger": true, "_size": [4, 4, 4]}, {"type": "ContactProbe"}]},
      {"name": "Car", "components": [
        {"type": "Rigidbody", "_isKinematic": true}, {"type": "BoxCollider"},
        {"type": "ContactProbe"}]}]})");
    local.Step(3);
    GameObject* car = local.Find("Car");
    auto* box = car->GetComponent<BoxCollider>();
    if (how == Leave::Disable) box->SetEnabled(false);
    if (how == Leave::Deactivate) car->SetActive(false);
    if (how == Leave::Destroy) GameObject::Destroy(car);
    local.Step(3);
    EXPECT_TRUE(EventsOf("Zone:TriggerExit").empty()) << static_cast<int>(how);
    // No exit event could also mean that the pair is still held, so the world's own count is
    // checked too.
    EXPECT_EQ(PhysicsWorld::Get().PairCount(), 0u);
    // A destroyed car cannot come back, and car and box must not be used from here on.
    if (how == Leave::Destroy) continue;
    SceneTestContext::Events().clear();
    if (how == Leave::Disable) box->SetEnabled(true);
    if (how == Leave::Deactivate) car->SetActive(true);
    local.Step(1);
    // The whole list is compared, so the step that brings the collider back must give one enter,
    // with no stay beside it and no late exit.
    EXPECT_EQ(EventsOf("Zone:"), std::vector<std::string>{"Zone:TriggerEnter:Car"});
  }
}

namespace {
// Destroys its own object at once from inside a trigger callback.
class SelfDestroyer : public Behaviour {
 public:
  // The component is destroyed while its own method is running, so nothing may touch a member
  // after this call.
  void OnTriggerEnter(Collider*) override { GameObject::DestroyImmediate(gameObject()); }
};
}  // namespace

// A and B both start inside the zone, so both destroy themselves on entering while the zone's
// probe is listening to the same overlaps.
TEST_F(TriggerTest, DestroyingFromInsideACallbackIsSafe) {
  ctx.Load(R"({"objects": [
    {"name": "Zone", "components": [
      {"type": "BoxCollider", "_isTrigger": true, "_size": [4, 4, 4]}, {"type": "ContactProbe"}]},
    {"name": "A", "components": [{"type": "Rigidbody", "_isKinematic": true}, {"type": "BoxCollider"}]},
    {"name": "B", "components": [{"type": "Rigidbody", "_isKinematic": true}, {"type": "BoxCollider"}]}
  ]})");
  // SelfDestroyer is not among the registered types, so it is added in code instead of being named
  // in the scene.
  ctx.Find("A")->AddComponent<SelfDestroyer>();
  ctx.Find("B")->AddComponent<SelfDestroyer>();
  ctx.Step(3);
  EXPECT_EQ(ctx.Find("A"), nullptr);
  EXPECT_EQ(ctx.Find("B"), nullptr);
  EXPECT_EQ(PhysicsWorld::Get().ObjectCount(), 1);  // the zone alone
}

// The build list's "ignoredCollisions" is the world's matrix: a car's sensor on its own
// layer feels the zone but never another car, and a content folder without the list
// meets every pair again.
TEST(LayerMatrixContentTest, BuildListPairsNeverMeetAndLeaveWithTheirContent) {
  RegisterPhysicsTestTypes();
  const std::string scene = R"({"objects": [
    {"name": "Zone", "components": [
      {"type": "BoxCollider", "_isTrigger": true, "_size": [4, 2, 4]}, {"type": "ContactProbe"}]},
    {"name": "Rival", "layer": "Car", "position": [0.5, 0, 0], "components": [
      {"type": "Rigidbody", "_isKinematic": true}, {"type": "BoxCollider"},
      {"type": "ContactProbe"}]},
    {"name": "Car", "layer": "Car", "components": [{"type": "Rigidbody", "_isKinematic": true}],
     "children": [{"name": "Sensor", "layer": "Sensor", "components": [
      {"type": "BoxCollider", "_isTrigger": true}, {"type": "ContactProbe"}]}]}
  ]})";
  const std::string layers = R"("layers": {"Car": 8, "Sensor": 11})";
  {
    SceneTestContext ctx(SceneTestContext::ScratchContent(
        "matrix-ignored", {{"build.json", R"({"scenes": ["scenes/s.json"], )" + layers +
                                              R"(, "ignoredCollisions": [["Sensor", "Car"]]})"},
                           {"scenes/s.json", scene}}));
    SceneManager::LoadScene(0);
    ctx.Step(2);
    EXPECT_FALSE(PhysicsLayers::Collide(8, 11));
    // The sensor still feels the zone, which shows that the list blocks a pair of layers and not
    // the sensor's layer as a whole.
    EXPECT_EQ(Count(EventsOf("Sensor:"), "Sensor:TriggerEnter:Zone"), 1);
    EXPECT_EQ(Count(EventsOf("Sensor:"), "Sensor:TriggerEnter:Rival"), 0);
    EXPECT_EQ(Count(EventsOf("Rival:"), "Rival:TriggerEnter:Sensor"), 0);
  }
  // Same scene and layers without the list. The first context ended with its block, so a pair
  // still ignored here would have leaked from the earlier content.
  SceneTestContext ctx(SceneTestContext::ScratchContent(
      "matrix-open", {{"build.json", R"({"scenes": ["scenes/s.json"], )" + layers + "}"},
                      {"scenes/s.json", scene}}));
  SceneManager::LoadScene(0);
  ctx.Step(2);
  EXPECT_TRUE(PhysicsLayers::Collide(8, 11));
  EXPECT_EQ(Count(EventsOf("Rival:"), "Rival:TriggerEnter:Sensor"), 1);
}
