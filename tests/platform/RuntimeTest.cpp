// The runtime through small JSON scenes: lifecycle order, destroy, activation,
// routines, scene loads and template copies.
#include <gtest/gtest.h>

#include "platform/content/ContentLoader.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/core/ContentError.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Find.h"
#include "platform/time/Time.h"
#include "support/SceneTestContext.h"

namespace {

// Records every hook it receives as "tag:Hook".
class HookRecorder : public Behaviour {
 public:
  // Keeps "?" when the scene JSON gives no "_tag".
  std::string _tag = "?";
  void Awake() override { R("Awake"); }
  void OnEnable() override { R("OnEnable"); }
  void Start() override { R("Start"); }
  void Update() override { R("Update"); }
  void OnDisable() override { R("OnDisable"); }
  void OnDestroy() override { R("OnDestroy"); }
  // The string is the key the scene JSON uses. The value is filled in before Awake runs, which is
  // why the first event of a loaded object already reads "P:Awake".
  static void Describe(TypeInfo<HookRecorder>& t) { t.Field("_tag", &HookRecorder::_tag); }

 private:
  void R(const char* hook) { SceneTestContext::Record(_tag + ":" + hook); }
};

// No per-frame hook: never visited each frame.
class Quiet : public Behaviour {};

// Holds references of every kind for template-copy tests.
class Holder : public Behaviour {
 public:
  int _count = 0;
  float _speed = 0;
  Ref<GameObject> _other;
  Ref<HookRecorder> _recorder;
  std::vector<Ref<GameObject>> _list;
  SceneEvent<int> OnPing;
  void Ping(int v) { SceneTestContext::Record("ping " + std::to_string(v)); }
  void Poke() { SceneTestContext::Record("poke"); }
  // Only names listed here can be reached from JSON: a misspelt field such as "_cuont" or a method
  // such as "Pong" is refused with a ContentError, as the bad-scene cases below check. Adding a
  // member that scenes should set means adding it here too.
  static void Describe(TypeInfo<Holder>& t) {
    t.Field("_count", &Holder::_count);
    t.Field("_speed", &Holder::_speed);
    t.Field("_other", &Holder::_other);
    t.Field("_recorder", &Holder::_recorder);
    t.Field("_list", &Holder::_list);
    t.Field("OnPing", &Holder::OnPing);
    t.Method("Ping", &Holder::Ping);
    t.Method("Poke", &Holder::Poke);
  }
};

// Runs a routine: records after 1 s of game time, then each frame until stopped.
class Waiter : public Behaviour {
 public:
  // The routine belongs to this behaviour, so disabling the behaviour ends it; nothing here keeps
  // a handle to stop it by.
  void Start() override { StartRoutine(Run()); }
  Routine Run() {
    SceneTestContext::Record("begin");
    co_await Wait(1.0);
    // Game time is cut to whole hundredths of a second, so 1.1 s is recorded as 110 and the text
    // does not depend on float rounding in the last digits.
    SceneTestContext::Record("after 1s at " +
                             std::to_string(static_cast<int>(Time::GameTime() * 100)));
    // The loop has no exit of its own. Each pass suspends at NextFrame, giving one "tick" a frame
    // until the routine is stopped from outside.
    for (;;) {
      co_await NextFrame();
      SceneTestContext::Record("tick");
    }
  }
};

// Counts its fixed steps.
class StepCounter : public Behaviour {
 public:
  void FixedUpdate() override { ++steps; }
  static inline int steps = 0;
};

// On destroy, records what its scene still shows: the living roots, in order.
class RootWitness : public Behaviour {
 public:
  // Runs while the object is being destroyed, so its scene must still be reachable and the object
  // itself is still among the roots. The +R1 or -R1 suffix checks lookup by name separately from
  // the list of roots, since the two could disagree.
  void OnDestroy() override {
    std::string roots;
    for (GameObject* r : gameObject()->GetScene()->RootObjects()) roots += r->Name() + " ";
    const bool findsR1 = gameObject()->GetScene()->Find("R1") != nullptr;
    SceneTestContext::Record(gameObject()->Name() + " sees " + roots + (findsR1 ? "+R1" : "-R1"));
  }
};

void RegisterTestTypes() {
  auto& r = Registry::Global();
  r.Component<RootWitness>("RootWitness");
  r.Component<HookRecorder>("HookRecorder");
  r.Component<Quiet>("Quiet");
  r.Component<Holder>("Holder");
  r.Component<Waiter>("Waiter");
  r.Component<StepCounter>("StepCounter");
}

// The constructor body runs after ctx is built but before a test body can load a scene, so the
// types are known in time. The events member is a reference to the list that Record appends to:
// clearing it in a test starts a new stretch of recording.
class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() { RegisterTestTypes(); }
  SceneTestContext ctx;
  std::vector<std::string>& events = SceneTestContext::Events();
};

const char* kParentAndChildren = R"({"objects": [
  {"name": "P", "components": [{"type": "HookRecorder", "_tag": "P"}],
   "children": [
     {"name": "A", "components": [{"type": "HookRecorder", "_tag": "A"}]},
     {"name": "B", "active": false, "components": [{"type": "HookRecorder", "_tag": "B"}]}
   ]}
]})";

TEST_F(RuntimeTest, LifecycleOrderAcrossParentAndChildren) {
  ctx.Load(kParentAndChildren);
  // Awake and OnEnable run inside the load, as a pair for each object and parent before child.
  // Start is not there yet, and B, being inactive, gets nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"P:Awake", "P:OnEnable", "A:Awake", "A:OnEnable"}));
  events.clear();
  ctx.Step();
  // Every pending Start runs before the first Update of the frame, so an Update can rely on its
  // neighbours having started.
  EXPECT_EQ(events, (std::vector<std::string>{"P:Start", "A:Start", "P:Update", "A:Update"}));
  events.clear();

  // Deactivating the parent disables the active subtree; reactivating enables it
  // without a second Awake or Start. The inactive child stays asleep throughout.
  ctx.Find("P")->SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"P:OnDisable", "A:OnDisable"}));
  events.clear();
  ctx.Step();
  EXPECT_TRUE(events.empty());
  ctx.Find("P")->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"P:OnEnable", "A:OnEnable"}));
  events.clear();

  // The inactive child wakes on its first activation; Start comes on the next frame.
  ctx.Find("P/B")->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"B:Awake", "B:OnEnable"}));
  events.clear();
  ctx.Step();
  // B is new this frame, yet its Start comes before the Updates of P and A, which started long
  // ago.
  EXPECT_EQ(events, (std::vector<std::string>{"B:Start", "P:Update", "A:Update", "B:Update"}));
}

TEST_F(RuntimeTest, DisabledBehaviourWakesButIsNotEnabled) {
  ctx.Load(R"({"objects": [{"name": "X", "components": [
      {"type": "HookRecorder", "_tag": "X", "enabled": false}]}]})");
  EXPECT_EQ(events, (std::vector<std::string>{"X:Awake"}));
  ctx.Step();
  // The step added nothing: a disabled behaviour gets neither Start nor Update.
  EXPECT_EQ(events.size(), 1u);
  ctx.Get<HookRecorder>("X")->SetEnabled(true);
  ctx.Step();
  // Start was held back rather than lost. It comes in the first frame after enabling, following
  // OnEnable and ahead of Update.
  EXPECT_EQ(events, (std::vector<std::string>{"X:Awake", "X:OnEnable", "X:Start", "X:Update"}));
}

TEST_F(RuntimeTest, DestroyIsDeferredToTheEndOfTheFrame) {
  ctx.Load(kParentAndChildren);
  ctx.Step();
  GameObject* p = ctx.Find("P");
  // A Ref turns empty once its target is destroyed, while the raw pointer p would dangle. After
  // the step below only the Refs may be looked at.
  Ref<GameObject> ref = p;
  Ref<HookRecorder> child = ctx.Get<HookRecorder>("P/A");
  events.clear();
  GameObject::Destroy(p);
  EXPECT_TRUE(ref);  // still there until the frame ends
  EXPECT_TRUE(events.empty());
  ctx.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(child);
  EXPECT_TRUE(ref == nullptr);
  // This frame still updated them, then they went: disable first, then destroy. B never
  // woke (its object was never active), so it gets no OnDestroy either.
  EXPECT_EQ(events, (std::vector<std::string>{"P:Update", "A:Update", "P:OnDisable", "A:OnDisable",
                                              "P:OnDestroy", "A:OnDestroy"}));
}

// Destroys of one frame leave the scene at once for its hooks, and the survivors keep
// their order among the roots and in creation order.
TEST_F(RuntimeTest, ManyDestroysInAFrameKeepTheSurvivorsInOrder) {
  // Builds six roots, R0 to R5, each with a RootWitness and a child C that has no components and
  // so records nothing.
  std::string scene = R"({"objects": [)";
  for (int i = 0; i < 6; ++i)
    scene += std::string(i ? "," : "") + R"({"name": "R)" + std::to_string(i) +
             R"(", "components": [{"type": "RootWitness"}], "children": [{"name": "C"}]})";
  Scene* s = ctx.Load(scene + "]}");
  ctx.Step();
  events.clear();
  for (const char* name : {"R1", "R3", "R4", "R0/C"}) GameObject::Destroy(ctx.Find(name));
  ctx.Step();
  // Each root leaves the scene after its own hook and before the next one's: R1 still sees itself,
  // R3 no longer sees R1, and R4 sees neither R1 nor R3. Destroying R0/C adds no event.
  EXPECT_EQ(events,
            (std::vector<std::string>{"R1 sees R0 R1 R2 R3 R4 R5 +R1", "R3 sees R0 R2 R3 R4 R5 -R1",
                                      "R4 sees R0 R2 R4 R5 -R1"}));
  std::string roots, objects;
  for (GameObject* r : s->RootObjects()) roots += r->Name() + " ";
  for (const auto& o : s->Objects()) objects += o->Name() + " ";
  EXPECT_EQ(roots, "R0 R2 R5 ");
  // Creation order puts each root's child right after it. R0 has lost its C, while R2 and R5 keep
  // theirs.
  EXPECT_EQ(objects, "R0 R2 C R5 C ");
  SceneManager::UnloadSceneAsync(s);
  // Cleared after the unload request and before the step, so the events expected below must come
  // from the step and not from the request itself.
  events.clear();
  ctx.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"R0 sees R0 R2 R5 -R1", "R2 sees R2 R5 -R1",
                                              "R5 sees R5 -R1"}));
}

TEST_F(RuntimeTest, OnlyBehavioursWithFrameHooksAreVisited) {
  ctx.Load(R"({"objects": [{"name": "Q", "components": [{"type": "Quiet"}]},
                           {"name": "H", "components": [{"type": "HookRecorder"}]}]})");
  // Two behaviours are alive, but Quiet overrides no hook and is left out of the list.
  EXPECT_EQ(Runtime::UpdateListSize(), 1u);
  GameObject::DestroyImmediate(ctx.Find("H"));
  // No step was taken in between: an immediate destroy must also take the behaviour off the list
  // at once.
  EXPECT_EQ(Runtime::UpdateListSize(), 0u);
}

TEST_F(RuntimeTest, RoutinesWaitInGameTimePauseAndStopWithTheirBehaviour) {
  ctx.Load(R"({"objects": [{"name": "W", "components": [{"type": "Waiter"}]}]})");
  ctx.Step(1, 0.1f);  // Start runs the routine to its first wait
  EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
  Time::SetTimeScale(0);
  // Fifty steps of 0.1 s would be far more than the 1 s wait if it counted real time.
  ctx.Step(50, 0.1f);  // five real seconds with the clock stopped
  EXPECT_EQ(events.size(), 1u);
  Time::SetTimeScale(1);
  // The wait began at game time 0.1, so it ends at 1.1. These nine steps reach 1.0, with 0.9 s
  // waited; the single step after them completes it, hence "at 110".
  ctx.Step(9, 0.1f);
  EXPECT_EQ(events.size(), 1u);
  ctx.Step(1, 0.1f);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], "after 1s at 110");
  ctx.Step(2, 0.1f);
  // Two more frames give two ticks on top of "begin" and "after 1s", so 2 + 2 = 4.
  EXPECT_EQ(events.size(), 4u);
  ctx.Get<Waiter>("W")->SetEnabled(false);
  ctx.Step(5, 0.1f);
  EXPECT_EQ(events.size(), 4u);
  // Disabling removes the routine altogether instead of leaving it suspended.
  EXPECT_EQ(ctx.Get<Waiter>("W")->RunningRoutineCount(), 0u);
}

// A frame runs the fixed steps its time holds and keeps the rest for the next frame, but
// no more than 17 (a third of a second): after a long frame (a stall, a debugger) the
// game goes on from now instead of racing through the time it lost.
struct CatchUpCase {
  float frame;  // seconds
  int steps;    // fixed steps in it
  float next;   // the frame after
  int nextSteps;
};
void PrintTo(const CatchUpCase& c, std::ostream* os) {
  *os << c.frame << " s then " << c.next << " s";
}

class FixedStepCatchUpTest : public RuntimeTest,
                             public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(FixedStepCatchUpTest, RunsTheStepsItsTimeHoldsUpToTheCap) {
  ctx.Load(R"({"objects": [{"name": "C", "components": [{"type": "StepCounter"}]}]})");
  ctx.Step(1, 0.02f);
  StepCounter::steps = 0;
  ctx.Step(1, GetParam().frame);
  EXPECT_EQ(StepCounter::steps, GetParam().steps);
  StepCounter::steps = 0;
  ctx.Step(1, GetParam().next);
  EXPECT_EQ(StepCounter::steps, GetParam().nextSteps);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepCatchUpTest,
    ::testing::Values(CatchUpCase{0.05f, 2, 0.01f, 1},   // the remainder carries over
                      CatchUpCase{0.3f, 15, 0.02f, 1},   // under the cap: all of it
                      CatchUpCase{0.5f, 17, 0.03f, 1},   // over it: the rest is dropped
                      CatchUpCase{2.0f, 17, 0.01f, 0}),  // however long the frame was
    [](const ::testing::TestParamInfo<CatchUpCase>& i) {
      return "Case" + std::to_string(i.index);
    });

TEST_F(RuntimeTest, SceneLoadsCompleteOnALaterFrame) {
  auto op = SceneManager::LoadSceneAsync(1);
  EXPECT_FALSE(op->IsDone());
  ctx.Step();  // the frame of the request does not complete it
  EXPECT_FALSE(op->IsDone());
  // The limit of 100 frames turns a load that never finishes into a failed assertion instead of a
  // hang.
  for (int i = 0; i < 100 && !op->IsDone(); ++i) ctx.Step();
  ASSERT_TRUE(op->IsDone());
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  EXPECT_NE(ctx.Find("Root-one"), nullptr);

  // On top: both stay, the active one does not change; unloading removes it.
  auto top = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
  for (int i = 0; i < 100 && !top->IsDone(); ++i) ctx.Step();
  EXPECT_EQ(SceneManager::SceneCount(), 2);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  // Unlike the loads, an unload is expected to be complete after a single step.
  auto un = SceneManager::UnloadSceneAsync(2);
  ctx.Step();
  EXPECT_TRUE(un->IsDone());
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  EXPECT_EQ(ctx.Find("Root-two"), nullptr);
}

TEST_F(RuntimeTest, ReplacingLoadKeepsObjectsMarkedToSurvive) {
  SceneManager::LoadScene(0);
  GameObject* keep = GameObject::Create("Keeper");
  keep->AddComponent<HookRecorder>()->_tag = "K";
  GameObject::DontDestroyOnLoad(keep);
  Ref<GameObject> root0 = ctx.Find("Root-zero");
  SceneManager::LoadScene(1);
  // LoadScene works within the call: the old scene's root is already gone without a step in
  // between.
  EXPECT_FALSE(root0);
  EXPECT_TRUE(keep->IsAlive());
  EXPECT_NE(FindObjectOfType<HookRecorder>(), nullptr);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
}

TEST_F(RuntimeTest, TemplateCopiesKeepFieldsAndInnerReferences) {
  // T refers both to its own child and to an object beside it, so a copy has to treat the two
  // kinds of reference differently.
  ctx.Load(R"({"objects": [
    {"name": "Outside"},
    {"name": "T", "components": [
       {"type": "Holder", "_count": 3, "_speed": 2.5, "_other": "Outside",
        "_recorder": "T/Child", "_list": ["T/Child", "Outside"],
        "OnPing": [{"target": "T/Child", "component": "Holder", "method": "Ping"}]}],
     "children": [{"name": "Child", "components": [{"type": "HookRecorder", "_tag": "c"},
                                                  {"type": "Holder"}]}]}
  ]})");
  GameObject* t = ctx.Find("T");
  GameObject* copy = GameObject::Instantiate(t);
  auto* h = copy->GetComponent<Holder>();
  EXPECT_EQ(h->_count, 3);
  EXPECT_FLOAT_EQ(h->_speed, 2.5f);
  EXPECT_EQ(h->_other.Get(), ctx.Find("Outside"));  // outside the copy: unchanged
  GameObject* copyChild = copy->transform()->Find("Child")->gameObject();
  EXPECT_EQ(h->_recorder.Get(), copyChild->GetComponent<HookRecorder>());  // inside: remapped
  // List elements are judged one by one: the first pointed into the template and follows the copy,
  // the second pointed outside and stays.
  EXPECT_EQ(h->_list[0].Get(), copyChild);
  EXPECT_EQ(h->_list[1].Get(), ctx.Find("Outside"));
  events.clear();
  h->OnPing.Invoke(7);
  // The original is invoked after the copy to show that copying left its own event binding in
  // place.
  t->GetComponent<Holder>()->OnPing.Invoke(8);
  EXPECT_EQ(events, (std::vector<std::string>{"ping 7", "ping 8"}));
}

struct BadCase {
  const char* name;
  const char* json;
  const char* expect;  // a part of the message
};
// GoogleTest finds this through the argument's type and prints the case name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadSceneTest : public RuntimeTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneTest, NamesFileObjectAndField) {
  try {
    // The second argument is the file name that the error messages are expected to begin with.
    ctx.Load(GetParam().json, "bad.json");
    // Reached only if the load did not throw. FAIL returns from the test, so a scene that loads
    // cannot pass unnoticed.
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().expect), std::string::npos) << e.what();
  }
}

// Each case has one fault. Nested objects are named by their path, as in 'A/B'. The case names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Strict, BadSceneTest,
    ::testing::Values(
        BadCase{
            "UnknownType",
            R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Nope"}]}]}]})",
            "bad.json: object 'A/B', component 'Nope': unknown component type"},
        BadCase{"UnknownField",
                R"({"objects":[{"name":"A","components":[{"type":"Holder","_cuont":1}]}]})",
                "bad.json: object 'A', component 'Holder', field '_cuont': unknown field"},
        BadCase{"MissingObject",
                R"({"objects":[{"name":"A","components":[{"type":"Holder","_other":"Ghost"}]}]})",
                "bad.json: object 'A', component 'Holder', field '_other': no object 'Ghost'"},
        BadCase{"WrongKind",
                R"({"objects":[{"name":"A","components":[{"type":"Holder","_count":"3"}]}]})",
                "field '_count': expected a number"},
        BadCase{
            "UnknownMethod",
            R"({"objects":[{"name":"A","components":[{"type":"Holder","OnPing":[{"target":"A","component":"Holder","method":"Pong"}]}]}]})",
            "field 'OnPing': unknown method 'Pong' of Holder"},
        BadCase{"MissingTemplate", R"({"objects":[{"template":"templates/none.json"}]})",
                "templates/none.json: cannot open the file"},
        BadCase{"NotJson", R"({"objects": [)", "bad.json: not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
