// One-per-scene components and pools, through the runtime.
#include <gtest/gtest.h>

#include "core/Entity.h"
#include "core/ObjectPool.h"
#include "core/Pool.h"
#include "core/Singleton.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/content/TypeInfo.h"
#include "support/SceneTestContext.h"

namespace {

// The id tells the tests which of several instances has stayed.
class Referee : public Singleton<Referee> {
 public:
  int _id = 0;
  static void Describe(TypeInfo<Referee>& t) { t.Field("_id", &Referee::_id); }
};

// An empty component that shows whether its object is still there and gives the pools a type to
// hold.
class Marker : public Behaviour {};

// An entity whose machine counts ticks.
class CountingState : public IState {
 public:
  int ticks = 0;
  void OnEnter() override {}
  void Tick() override { ++ticks; }
  void OnExit() override {}
};
class Ticker : public Entity {
 public:
  CountingState state;
  // The base Awake runs first because _stateMachine is used straight after it. The machine gets a
  // pointer to a member, so the state lives as long as this component.
  void Awake() override {
    Entity::Awake();
    _stateMachine->SetState(&state);
  }
};

class SceneHelpersTest : public ::testing::Test {
 protected:
  SceneHelpersTest() {
    Registry::Global().Component<Referee>("Referee");
    Registry::Global().Component<Marker>("Marker");
    Registry::Global().Component<Ticker>("Ticker");
  }
  SceneTestContext ctx;
};

TEST_F(SceneHelpersTest, SecondSingletonGoesAtTheEndOfTheFrameAndTheFirstStays) {
  ctx.Load(R"({"objects": [{"name": "R1", "components": [{"type": "Referee", "_id": 1}]}]})");
  ctx.Step();
  Scene* second = ctx.Load(R"({"objects": [{"name": "R2", "components": [
      {"type": "Referee", "_id": 2}, {"type": "Marker"}]}]})",
                           "second.json");
  // A Ref reads as empty once its component is destroyed, so it can be tested after the removal,
  // where a plain pointer would dangle.
  Ref<Referee> r2 = ctx.Get<Referee>("R2");
  EXPECT_TRUE(r2);  // removal is deferred while frames run
  ctx.Step();
  EXPECT_FALSE(r2);
  EXPECT_NE(ctx.Get<Marker>("R2"), nullptr);  // only the component went
  EXPECT_EQ(Referee::Instance()->_id, 1);

  // Unload the first scene: the slot reads empty and the next Instance searches anew.
  SceneManager::UnloadSceneAsync(SceneManager::GetSceneAt(0));
  // Runs a frame between the asynchronous unload and the next load, so that R3 does not meet the
  // old instance.
  ctx.Step();
  ctx.Load(R"({"objects": [{"name": "R3", "components": [{"type": "Referee", "_id": 3}]}]})",
           "third.json");
  ASSERT_NE(Referee::Instance(), nullptr);
  EXPECT_EQ(Referee::Instance()->_id, 3);
  (void)second;
}

TEST_F(SceneHelpersTest, SingletonOutsideARunningFrameLoopGoesAtOnce) {
  // With the runtime not playing, the duplicate is removed during the load itself, so no Step is
  // needed before the checks. A comes first in the file and keeps the slot.
  Runtime::SetPlaying(false);
  ctx.Load(R"({"objects": [{"name": "A", "components": [{"type": "Referee", "_id": 1}]},
                           {"name": "B", "components": [{"type": "Referee", "_id": 2}]}]})");
  EXPECT_EQ(ctx.Get<Referee>("B"), nullptr);
  EXPECT_EQ(Referee::Instance()->_id, 1);
}

TEST_F(SceneHelpersTest, ObjectPoolGrowsByOneAndReusesAFreedElementFirst) {
  ctx.Load(R"({"objects": [{"name": "Original", "components": [{"type": "Marker"}]},
                           {"name": "Parent"}]})");
  ObjectPool<Marker> pool(ctx.Get<Marker>("Original"), 5, ctx.Find("Parent")->transform());
  ASSERT_EQ(pool.Elements().size(), 5u);
  EXPECT_EQ(ctx.Find("Parent")->transform()->ChildCount(), 5);
  // An element counts as in use while its object is active. Pop does not switch it on, so without
  // the SetActive call the next Pop would find the same element free again.
  for (int i = 0; i < 5; ++i) {
    Marker* m = pool.Pop();
    EXPECT_FALSE(m->gameObject()->ActiveSelf());  // handed out inactive
    m->gameObject()->SetActive(true);
  }
  // With five active elements there is nothing to reuse, so a sixth copy is made and appended at
  // index 5.
  Marker* sixth = pool.Pop();
  EXPECT_EQ(pool.Elements().size(), 6u);
  EXPECT_EQ(sixth, pool.Elements()[5].Get());
  sixth->gameObject()->SetActive(true);
  // Switching the object off is all it takes to return it; the next Pop picks this one and does
  // not grow the pool.
  pool.Elements()[2]->gameObject()->SetActive(false);  // the user gives one back
  EXPECT_EQ(pool.Pop(), pool.Elements()[2].Get());
}

TEST_F(SceneHelpersTest, ObjectPoolWithItsOriginalGoneReturnsNothingOnceAllAreInUse) {
  ctx.Load(R"({"objects": [{"name": "Original", "components": [{"type": "Marker"}]},
                           {"name": "Parent"}]})");
  ObjectPool<Marker> pool(ctx.Get<Marker>("Original"), 2, ctx.Find("Parent")->transform());
  // The two copies already exist and stay usable; what is lost is the source for further ones.
  GameObject::DestroyImmediate(ctx.Find("Original"));
  pool.Pop()->gameObject()->SetActive(true);
  pool.Pop()->gameObject()->SetActive(true);
  EXPECT_EQ(pool.Pop(), nullptr);  // no copy can be made: the caller skips
  EXPECT_EQ(pool.Elements().size(), 2u);
  pool.Elements()[1]->gameObject()->SetActive(false);  // a freed element is still handed out
  EXPECT_EQ(pool.Pop(), pool.Elements()[1].Get());
}

TEST_F(SceneHelpersTest, PoolCopiesAtTheSceneRootAndGrowsWithoutChangingItsSize) {
  ctx.Load(R"({"objects": [{"name": "Shelf"}]})");
  Pool pool(ctx.Find("Shelf"), 2);
  GameObject* a = pool.GetFromPool();
  EXPECT_EQ(a->transform()->Parent(), nullptr);
  a->SetActive(true);
  pool.GetFromPool()->SetActive(true);
  // Both copies are active, so a third is made. Elements counts it, while Size keeps the 2 given
  // at construction.
  GameObject* third = pool.GetFromPool();
  EXPECT_FALSE(third->ActiveSelf());
  EXPECT_EQ(pool.Elements().size(), 3u);
  EXPECT_EQ(pool.Size(), 2);
  a->SetActive(false);
  EXPECT_EQ(pool.GetFromPool(), a);
}

TEST_F(SceneHelpersTest, EntityTicksItsMachineOncePerFrame) {
  ctx.Load(R"({"objects": [{"name": "E", "components": [{"type": "Ticker"}]}]})");
  // Ticker has no per-frame code of its own, so the three ticks come from Entity driving the
  // machine.
  ctx.Step(3);
  EXPECT_EQ(ctx.Get<Ticker>("E")->state.ticks, 3);
}

}  // namespace
