// The feedback effects through the runtime: dust puffs under a walking step, the driver
// figure at the end of the pit stop, the rolling tire hiding at its clip's end, the light
// switch of a scene loaded on top, and the hurt flash on each hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PitstopEvents.h"
#include "effects/DustPool.h"
#include "effects/LightSwitch.h"
#include "platform/animation/Animator.h"
#include "platform/effects/Light.h"
#include "platform/scene/SceneManager.h"
#include "player/HitFlasher.h"
#include "support/SceneTestContext.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A driver who sits until the parts are fixed, a tire that rolls for half a second and
// calls its end, and a hurt flash of 0.4 s.
std::string Content() {
  return SceneTestContext::ScratchContent(
      "effects", {{"build.json", R"({"scenes": []})"},
                  {"assets/animators/driver.json", R"({"type": "AnimatorControllerAsset",
         "_parameters": [{"name": "PartsFixed", "type": "Trigger"}],
         "_layers": [{"name": "Base", "defaultState": "Sit", "states": [
           {"name": "Sit", "loop": true, "length": 1,
            "curves": [{"path": "", "property": "position", "keys": [[0, [0, 0, 0]]]}],
            "transitions": [{"to": "Drive", "conditions": [{"parameter": "PartsFixed", "mode": "True"}]}]},
           {"name": "Drive", "loop": true, "length": 1,
            "curves": [{"path": "", "property": "position", "keys": [[0, [0, 0.1, 0]]]}]}]}]})"},
                  {"assets/animators/tire.json", R"({"type": "AnimatorControllerAsset",
         "_layers": [{"name": "Base", "defaultState": "Roll", "states": [
           {"name": "Roll", "loop": false, "length": 0.5,
            "curves": [{"path": "", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [0, 0, 3]]]}],
            "events": [{"time": 0.5, "method": "DisableTire"}]}]}]})"},
                  {"assets/animators/hurt.json", R"({"type": "AnimatorControllerAsset",
         "_layers": [{"name": "Base", "defaultState": "Idle", "states": [
           {"name": "Idle", "loop": true, "length": 1,
            "curves": [{"path": "Red", "property": "active", "keys": [[0, false]]}]},
           {"name": "Hurt", "loop": false, "length": 0.4,
            "curves": [{"path": "Red", "property": "active", "keys": [[0, true], [0.4, false]]}],
            "transitions": [{"to": "Idle", "exitTime": 1}]}]}]})"}});
}

// --- Dust -------------------------------------------------------------------------------

struct DustCase {
  const char* name;
  const char* puff;            // the puff template's components
  size_t poolAfterTwoSeconds;  // copies
};
void PrintTo(const DustCase& c, std::ostream* os) { *os << c.name; }

// A puff that hides itself a quarter of a second after it shows, and one that never does.
const DustCase kDustCases[] = {
    {"PuffsHideAndAreReused",
     R"([{"type": "ParticleSystem", "_looping": false, "_duration": 0.05, "_rateOverTime": 0,
         "_burst": 3, "_startLifetime": 0.25, "_stopAction": "Disable"}])",
     10},
    {"PuffsStayAndThePoolGrows", "[]", 20},
};

class DustPoolTest : public ::testing::TestWithParam<DustCase> {
 protected:
  DustPool* Load(const char* puff, int size = 10) {
    ctx.Load(std::string(R"({"objects": [
      {"name": "Puff", "active": false, "components": )") +
             puff + R"(},
      {"name": "Feet", "position": [4, 0, 2], "components": [
        {"type": "DustPool", "_dustPart": "Puff", "_size": )" +
             std::to_string(size) + "}]}]}");
    ctx.Step(1, kDt);  // built once the scene has started
    return ctx.Get<DustPool>("Feet");
  }
  // Steps `frames` frames, asking for dust in each as the walking mechanic does; returns
  // how many puffs came to show (a copy switched on, or a new copy).
  int Walk(DustPool* pool, int frames) {
    int shown = 0;
    std::vector<bool> was;
    for (const auto& p : pool->Puffs()) was.push_back(p && p->ActiveSelf());
    for (int i = 0; i < frames; ++i) {
      pool->DustStep();
      ctx.Step(1, kDt);
      const auto& puffs = pool->Puffs();
      for (size_t k = 0; k < puffs.size(); ++k) {
        const bool now = puffs[k] && puffs[k]->ActiveSelf();
        if (now && (k >= was.size() || !was[k])) ++shown;
        if (k >= was.size()) was.push_back(now);
        was[k] = now;
      }
    }
    return shown;
  }
  SceneTestContext ctx{Content()};
};

TEST_P(DustPoolTest, TenPuffsASecondAtSixtyFrames) {
  DustPool* pool = Load(GetParam().puff);
  ASSERT_EQ(pool->Puffs().size(), 10u);
  for (const auto& p : pool->Puffs()) EXPECT_FALSE(p->ActiveSelf());
  EXPECT_EQ(Walk(pool, 60), 10);
  EXPECT_EQ(Walk(pool, 60), 10);
  EXPECT_EQ(pool->Puffs().size(), GetParam().poolAfterTwoSeconds);
}

INSTANTIATE_TEST_SUITE_P(Puffs, DustPoolTest, ::testing::ValuesIn(kDustCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DustPoolTest, WithEveryPuffShowingTheEleventhIsNewAndKept) {
  DustPool* pool = Load("[]");
  Walk(pool, 62);  // ten puffs, at the emitter's place
  ASSERT_EQ(pool->Puffs().size(), 10u);
  for (const auto& p : pool->Puffs()) {
    EXPECT_TRUE(p->ActiveSelf());
    EXPECT_EQ(p->transform()->Position(), Vec3(4, 0, 2));
  }
  ctx.Find("Feet")->transform()->SetPosition(Vec3(1, 0, 1));
  Walk(pool, 6);
  ASSERT_EQ(pool->Puffs().size(), 11u);
  EXPECT_TRUE(pool->Puffs().back()->ActiveSelf());
  EXPECT_EQ(pool->Puffs().back()->transform()->Position(), Vec3(1, 0, 1));
  Walk(pool, 6);
  EXPECT_EQ(pool->Puffs().size(), 12u);
}

// Switched off the emitter hides its puffs; switched on again it hands out live ones.
TEST_F(DustPoolTest, AnEmitterEnabledAgainHandsOutLivePuffs) {
  DustPool* pool = Load("[]", 3);
  Walk(pool, 14);
  pool->SetEnabled(false);
  ctx.Step(1, kDt);
  ASSERT_EQ(pool->Puffs().size(), 3u);
  for (const auto& p : pool->Puffs()) {
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->ActiveSelf());
  }
  pool->SetEnabled(true);
  ctx.Find("Feet")->transform()->SetPosition(Vec3(0, 0, 7));
  EXPECT_EQ(Walk(pool, 7), 1);
  EXPECT_EQ(pool->Puffs().size(), 3u);
  EXPECT_EQ(pool->Puffs().front()->transform()->Position(), Vec3(0, 0, 7));
}

TEST_F(DustPoolTest, NoTemplateNoPuffs) {
  ctx.Load(R"({"objects": [{"name": "Feet", "components": [{"type": "DustPool"}]}]})");
  DustPool* pool = ctx.Get<DustPool>("Feet");
  Walk(pool, 30);
  EXPECT_TRUE(pool->Puffs().empty());
}

// --- Driver -----------------------------------------------------------------------------

struct DriverCase {
  const char* name;
  bool animator;
  bool enabled;
  const char* stateAfter;  // "" without an animator
};
void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }

const DriverCase kDriverCases[] = {
    {"DrivesOffWhenThePartsAreFixed", true, true, "Drive"},
    {"SwitchedOffStaysSeated", true, false, "Sit"},
    {"WithoutAnAnimatorIgnoresTheEnd", false, true, ""},
};

class DriverTest : public ::testing::TestWithParam<DriverCase> {};

TEST_P(DriverTest, ReactsToAllPartsFixed) {
  const DriverCase& c = GetParam();
  SceneTestContext ctx{Content()};
  const std::string animator =
      c.animator ? R"({"type": "Animator", "_controller": "assets/animators/driver.json"}, )" : "";
  ctx.Load(std::string(R"({"objects": [{"name": "Driver", "components": [)") + animator +
           R"({"type": "Driver", "enabled": )" + (c.enabled ? "true" : "false") + "}]}]}");
  ctx.Step(2, kDt);
  PitstopEvents::AllPartsFixed.Invoke();
  ctx.Step(2, kDt);
  if (auto* a = ctx.Get<Animator>("Driver")) {
    EXPECT_EQ(a->CurrentStateName(), c.stateAfter);
  } else {
    EXPECT_FALSE(c.animator);
  }
}

INSTANTIATE_TEST_SUITE_P(Driver, DriverTest, ::testing::ValuesIn(kDriverCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Rolling tire -----------------------------------------------------------------------

TEST(AnimatedTireTest, TheRollingCopyHidesAtItsClipsEndAndRollsAgainWhenShown) {
  SceneTestContext ctx{Content()};
  ctx.Load(R"({"objects": [{"name": "RollingTire", "children": [{"name": "Tire", "components": [
    {"type": "Animator", "_controller": "assets/animators/tire.json"}, {"type": "AnimatedTire"}]}]}]})");
  GameObject* copy = ctx.Find("RollingTire");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ctx.Step(24, kDt);  // 0.4 s: still rolling
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_TRUE(ctx.Find("RollingTire/Tire")->ActiveSelf());
    ctx.Step(12, kDt);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(ctx.Find("RollingTire/Tire")->ActiveSelf());  // only the copy goes
    copy->SetActive(true);
  }
}

// --- Light switch -----------------------------------------------------------------------

struct LightCase {
  const char* name;
  std::vector<bool> raceLightsOn;  // before the pit stop
};
void PrintTo(const LightCase& c, std::ostream* os) { *os << c.name; }

const LightCase kLightCases[] = {
    {"TwoLightsBothComeBack", {true, true}},
    {"ThreeLightsAllComeBack", {true, true, true}},
    {"ALightThatWasOffStaysOff", {true, false}},
};

class LightSwitchTest : public ::testing::TestWithParam<LightCase> {};

// The pit stop's own light keeps the lighting to itself while its scene is loaded on top
// of the race; once it unloads, the race is lit as before.
TEST_P(LightSwitchTest, EveryLightItSwitchedOffComesBack) {
  const LightCase& c = GetParam();
  SceneTestContext ctx;
  std::string race = R"({"objects": [)";
  for (size_t i = 0; i < c.raceLightsOn.size(); ++i)
    race += std::string(i ? ", " : "") + R"({"name": "Light)" + std::to_string(i) +
            R"(", "components": [{"type": "Light", "enabled": )" +
            (c.raceLightsOn[i] ? "true" : "false") + "}]}";
  ctx.Load(race + "]}", "race.json");
  ctx.Step(1, kDt);
  Scene* pit = ctx.Load(R"({"objects": [{"name": "PitLight", "components": [
    {"type": "Light"}, {"type": "LightSwitch"}]}]})",
                        "pit.json");
  ctx.Step(1, kDt);
  const auto light = [&](size_t i) { return ctx.Get<Light>("Light" + std::to_string(i)); };
  for (size_t i = 0; i < c.raceLightsOn.size(); ++i) EXPECT_FALSE(light(i)->Enabled()) << i;
  EXPECT_TRUE(ctx.Get<Light>("PitLight")->Enabled());

  SceneManager::UnloadSceneAsync(pit);
  ctx.Step(2, kDt);
  ASSERT_EQ(ctx.Find("PitLight"), nullptr);
  for (size_t i = 0; i < c.raceLightsOn.size(); ++i)
    EXPECT_EQ(light(i)->Enabled(), c.raceLightsOn[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Lights, LightSwitchTest, ::testing::ValuesIn(kLightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LightSwitchToggleTest, SwitchedOffAndOnAgainItTakesOverOnceMore) {
  SceneTestContext ctx;
  ctx.Load(R"({"objects": [{"name": "Sun", "components": [{"type": "Light"}]},
    {"name": "Fill", "components": [{"type": "Light"}]},
    {"name": "Lamp", "components": [{"type": "Light"}, {"type": "LightSwitch"}]}]})");
  ctx.Step(1, kDt);
  auto* toggle = ctx.Get<LightSwitch>("Lamp");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_FALSE(ctx.Get<Light>("Sun")->Enabled());
    EXPECT_FALSE(ctx.Get<Light>("Fill")->Enabled());
    toggle->SetEnabled(false);
    EXPECT_TRUE(ctx.Get<Light>("Sun")->Enabled());
    EXPECT_TRUE(ctx.Get<Light>("Fill")->Enabled());
    toggle->SetEnabled(true);
  }
  EXPECT_TRUE(ctx.Get<Light>("Lamp")->Enabled());
}

// --- Hurt flash -------------------------------------------------------------------------

// Each hit's flash plays the panel's "Hurt" state from its start, also over one still playing.
TEST(HurtPanelTest, EachFlashPlaysTheHurtStateFromItsStart) {
  SceneTestContext ctx{Content()};
  ctx.Load(R"({"objects": [
    {"name": "Car", "children": [{"name": "Model"},
      {"name": "Flasher", "components": [{"type": "HitFlasher", "_hurtPanel": "Hurt"}]}]},
    {"name": "Hurt", "components": [{"type": "Animator", "_controller": "assets/animators/hurt.json"},
                                    {"type": "HurtPanel"}],
     "children": [{"name": "Red", "active": false}]}]})");
  auto* flasher = ctx.Get<HitFlasher>("Car/Flasher");
  flasher->Init(ctx.Find("Car/Model"));
  auto* anim = ctx.Get<Animator>("Hurt");
  ctx.Step(3, kDt);
  EXPECT_EQ(anim->CurrentStateName(), "Idle");
  EXPECT_FALSE(ctx.Find("Hurt/Red")->ActiveSelf());

  for (int wait : {6, 12}) {  // a second hit 0.1 s in, then a third after the first ended
    flasher->StartFlash();
    EXPECT_EQ(anim->CurrentStateName(), "Hurt");
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.0f);
    ctx.Step(1, kDt);
    EXPECT_TRUE(ctx.Find("Hurt/Red")->ActiveSelf());
    ctx.Step(wait, kDt);
  }
  ctx.Step(30, kDt);
  EXPECT_EQ(anim->CurrentStateName(), "Idle");
  EXPECT_FALSE(ctx.Find("Hurt/Red")->ActiveSelf());
}

}  // namespace
