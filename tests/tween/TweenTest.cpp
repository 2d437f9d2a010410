// The tween facility through the runtime: values, callbacks, kills and lost targets.
#include <gtest/gtest.h>

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/RotationTween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "support/CaseNames.h"
#include "support/SceneTestContext.h"

namespace {

// Plays tweens on a loaded scene by stepping a simulated clock, then compares positions, alpha,
// scale and callback counts with the expected values. The first fixture gives the UI tweens a
// panel and the transform tweens a box, and the tests' completion callbacks raise its counter. The
// punch shape is also checked as a plain function over a table, with no scene. The second fixture
// loads a rotation component that begins its turn without being told to play.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    ctx.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"name": "Box", "position": [1, 2, 3], "scale": [2, 2, 2]}]})");
  }
  // Time scale and pause are static and outlive the test. Resetting them here, not at the end of a
  // test body, also covers a body that leaves early on a failed assertion.
  ~TweenTest() override {
    Time::SetTimeScale(1.0f);
    Time::SetPaused(false);
  }
  RectTransform* Panel() { return ctx.Get<RectTransform>("Canvas/Panel"); }
  // Goes through the object that Find returns, so call it only while the box exists.
  Transform* Box() { return ctx.Find("Box")->transform(); }
  SceneTestContext ctx;
  int completions = 0;
};

TEST_F(TweenTest, SlideEasesOutAndLandsExactlyWithOneCallback) {
  TweenHandle t = Tweens::AnchorPos(Panel(), {100, -200}, 1.0f);
  t->OnComplete([this] { ++completions; });
  ctx.Simulate(0.5f);
  // Out-quad: three quarters of the way at half time.
  EXPECT_NEAR(Panel()->AnchoredPosition().x, 75, 1e-3f);
  // The eased share is 1 - (1 - 0.5)^2 = 0.75, and 0.75 of -200 is -150.
  EXPECT_NEAR(Panel()->AnchoredPosition().y, -150, 1e-3f);
  EXPECT_EQ(completions, 0);
  ctx.Simulate(0.5f);
  // Compared exactly: the last frame has to land on the target itself, without a rounding
  // remainder from the steps.
  EXPECT_EQ(Panel()->AnchoredPosition(), Vec2(100, -200));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(t->IsComplete());
  // A further second after the end shows that a finished tween does not call back again.
  ctx.Simulate(1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillStopsWhereItStandsWithoutTheCallback) {
  TweenHandle t = Tweens::Fade(ctx.Get<UIImage>("Canvas/Panel"), 0.0f, 1.0f);
  t->OnComplete([this] { ++completions; });
  ctx.Simulate(0.5f);
  t->Kill();
  const float alpha = ctx.Get<UIImage>("Canvas/Panel")->Alpha();
  // A value strictly between the ends proves the fade was under way, so the later equality can't
  // pass merely because nothing ever moved.
  EXPECT_GT(alpha, 0.0f);
  EXPECT_LT(alpha, 1.0f);
  ctx.Simulate(1.0f);
  EXPECT_EQ(ctx.Get<UIImage>("Canvas/Panel")->Alpha(), alpha);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t->IsPlaying());
}

TEST_F(TweenTest, TweenOfADestroyedObjectEndsSilently) {
  TweenHandle move = Tweens::LocalMove(Box(), {10, 0, 0}, 1.0f);
  TweenHandle punch = Tweens::PunchScale(Box(), {1, 1, 1}, 1.0f);
  move->OnComplete([this] { ++completions; });
  punch->OnComplete([this] { ++completions; });
  ctx.Simulate(0.3f);
  // Both tweens are 0.3 s into their one second, so each loses its target in mid-run.
  GameObject::Destroy(ctx.Find("Box"));
  ctx.Simulate(1.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(move->IsPlaying());
  // Not playing and not complete together mean the tween was cut off; a finished one reports
  // complete.
  EXPECT_FALSE(move->IsComplete());
  // The system must let go of tweens whose target is gone, even while the test still holds their
  // handles.
  EXPECT_EQ(TweenSystem::Get().Count(), 0u);
  move->Restart();  // nothing to restart on
  EXPECT_FALSE(move->IsPlaying());
}

TEST_F(TweenTest, LinkedOwnerGoingEndsTheTweenSilently) {
  TweenHandle t = Tweens::Move(Box(), {0, 0, 0}, 1.0f);
  // The tween moves the box but is tied to the panel's image, so the link and the target can be
  // lost separately.
  t->SetLink(ctx.Get<UIImage>("Canvas/Panel")).OnComplete([this] { ++completions; });
  ctx.Step();
  GameObject::DestroyImmediate(ctx.Get<UIImage>("Canvas/Panel"));
  ctx.Simulate(1.0f);
  EXPECT_EQ(completions, 0);
  // The box is still alive and short of its goal, so it was the lost link that ended the tween.
  EXPECT_NE(Box()->Position(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, WorldMoveRunsOnTheScaledClockAndRealTimeTweensIgnoreIt) {
  TweenHandle scaled = Tweens::Move(Box(), {5, 2, 3}, 1.0f);
  TweenHandle real = Tweens::AnchorPos(Panel(), {0, 100}, 1.0f);
  real->SetUnscaledTime(true);
  Time::SetTimeScale(0.0f);
  ctx.Simulate(1.0f);
  EXPECT_EQ(Box()->Position(), Vec3(1, 2, 3));
  EXPECT_EQ(Panel()->AnchoredPosition(), Vec2(0, 100));
  // At double speed, half a second of real time is one second of scaled time, the tween's whole
  // length.
  Time::SetTimeScale(2.0f);
  ctx.Simulate(0.5f);
  EXPECT_EQ(Box()->Position(), Vec3(5, 2, 3));
}

// The player's pause holds both: a real-time tween plays through a card, not a pause.
TEST_F(TweenTest, ThePauseHoldsRealTimeTweensToo) {
  TweenHandle scaled = Tweens::Move(Box(), {5, 2, 3}, 1.0f);
  TweenHandle real = Tweens::AnchorPos(Panel(), {0, 100}, 1.0f);
  real->SetUnscaledTime(true);
  ctx.Simulate(0.5f);
  const Vec3 box = Box()->Position();
  const Vec2 panel = Panel()->AnchoredPosition();
  Time::SetPaused(true);
  // Each tween has half a second left, so a full second would finish any tween that the pause did
  // not hold.
  ctx.Simulate(1.0f);
  EXPECT_EQ(Box()->Position(), box);
  EXPECT_EQ(Panel()->AnchoredPosition(), panel);
  Time::SetPaused(false);
  ctx.Simulate(0.5f);
  EXPECT_EQ(Box()->Position(), Vec3(5, 2, 3));
  EXPECT_EQ(Panel()->AnchoredPosition(), Vec2(0, 100));
}

TEST_F(TweenTest, PunchBeginsAndEndsAtRestAndFirstSwingsOutward) {
  // The zero z must leave that axis at its rest scale of 2 throughout.
  const Vec3 punch{0.6f, 0.6f, 0.0f};
  TweenHandle t = Tweens::PunchScale(Box(), punch, 0.5f, 1, 1.0f);
  t->OnComplete([this] { ++completions; });
  float highest = 2.0f, lowest = 2.0f;
  bool first = true;
  while (t->IsPlaying()) {
    ctx.Step(1, 0.01f);
    const Vec3 s = Box()->LocalScale();
    if (first) {
      EXPECT_GT(s.x, 2.0f) << "the first swing goes toward rest + punch";
    }
    first = false;
    EXPECT_EQ(s.z, 2.0f);
    highest = std::max(highest, s.x);
    lowest = std::min(lowest, s.x);
  }
  EXPECT_EQ(Box()->LocalScale(), Vec3(2, 2, 2));
  EXPECT_EQ(completions, 1);
  // The peak is rest plus punch, 2 + 0.6, at a quarter of the 0.5 s. That is 0.125 s, between two
  // 0.01 s frames, hence the tolerance.
  EXPECT_NEAR(highest, 2.6f, 0.01f);
  EXPECT_NEAR(lowest, 1.4f, 0.01f);  // full elasticity: as far back past rest
}

// One point of the punch curve: t is the share of the duration gone by, vibrato the number of
// out-and-back swings, and share the expected part of the punch, negative when past rest.
struct CurveCase {
  float t;
  int vibrato;
  float elasticity;
  float share;
};

// GoogleTest finds this overload by argument type and prints readable values when a case fails.
void PrintTo(const CurveCase& c, std::ostream* os) {
  *os << "t " << c.t << ", vibrato " << c.vibrato << ", elasticity " << c.elasticity << ", share "
      << c.share;
}

class PunchCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(PunchCurveTest, SwingsDecayAndReturnSwingsFollowElasticity) {
  const CurveCase& c = GetParam();
  EXPECT_NEAR(Tweens::PunchCurve(c.t, c.vibrato, c.elasticity), c.share, 1e-5f);
}

// With vibrato 2 the peaks run 1, -1, 0.5, -0.5, so the second swing is half the first. Elasticity
// scales the negative swings alone: at t 0.75, 0.5 gives -0.5 and 0 gives none. Out of range,
// vibrato 0 and -4 act as 1, elasticity 3 as 1, and t is held within 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Shape, PunchCurveTest,
    ::testing::Values(CurveCase{0.0f, 1, 1.0f, 0.0f}, CurveCase{1.0f, 1, 1.0f, 0.0f},
                      CurveCase{0.25f, 1, 1.0f, 1.0f}, CurveCase{0.75f, 1, 1.0f, -1.0f},
                      CurveCase{0.75f, 1, 0.5f, -0.5f}, CurveCase{0.75f, 1, 0.0f, 0.0f},
                      CurveCase{0.125f, 2, 1.0f, 1.0f}, CurveCase{0.375f, 2, 1.0f, -1.0f},
                      CurveCase{0.625f, 2, 1.0f, 0.5f}, CurveCase{0.875f, 2, 1.0f, -0.5f},
                      // Out-of-range arguments read as the nearest sensible ones.
                      CurveCase{0.25f, 0, 3.0f, 1.0f}, CurveCase{0.75f, -4, 3.0f, -1.0f},
                      CurveCase{1.5f, 1, 1.0f, 0.0f}, CurveCase{-0.5f, 1, 1.0f, 0.0f}),
    [](const auto& i) {
      // Test names must be unique within the suite, and these three inputs together differ in
      // every row.
      return std::string("T").append(NamePart(i.param.t)) + "Vibrato" + NamePart(i.param.vibrato) +
             "Elasticity" + NamePart(i.param.elasticity);
    });

TEST_F(TweenTest, CallbackMayStartTheNextTweenAndRestartRunsAgain) {
  // Declared outside the callback, which fills it by reference, so the handle is still there for
  // the later checks and the restart.
  TweenHandle second;
  TweenHandle first = Tweens::LocalMove(Box(), {1, 2, 10}, 0.2f);
  first->OnComplete([&] {
    second = Tweens::LocalMove(Box(), {1, 2, 0}, 0.2f);
    second->OnComplete([this] { ++completions; });
  });
  ctx.Simulate(0.2f);
  ASSERT_TRUE(second);
  // The second tween was started as the first ended and has not moved the box yet, so the first
  // one's exact end still shows.
  EXPECT_EQ(Box()->LocalPosition(), Vec3(1, 2, 10));
  ctx.Simulate(0.2f);
  EXPECT_EQ(Box()->LocalPosition(), Vec3(1, 2, 0));
  EXPECT_EQ(completions, 1);
  second->Restart();
  EXPECT_EQ(Box()->LocalPosition(), Vec3(1, 2, 10));  // rewound to its start
  ctx.Simulate(0.2f);
  // The callback survives the restart and counts a second time.
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, ZeroOrBadDurationCompletesOnTheNextFrame) {
  TweenHandle t = Tweens::AnchorPos(Panel(), {7, 7}, -3.0f);
  t->OnComplete([this] { ++completions; });
  // A negative duration is read as zero.
  EXPECT_EQ(t->Duration(), 0.0f);
  ctx.Step();
  EXPECT_EQ(Panel()->AnchoredPosition(), Vec2(7, 7));
  EXPECT_EQ(completions, 1);
  // Without a target there is still a handle to attach a callback to, but the callback stays
  // silent.
  TweenHandle none = Tweens::Fade(nullptr, 1.0f, 1.0f);
  none->OnComplete([this] { ++completions; });
  ctx.Step();
  EXPECT_EQ(completions, 1);
}

// The stopwatch hand: one full turn over the stop time, restartable.
class RotationTweenTest : public ::testing::Test {
 protected:
  RotationTweenTest() {
    ctx.Load(R"({"objects": [{"name": "Hand", "rotation": [0, 0, 30], "components": [
        {"type": "RotationTween", "_angles": [0, 0, -360], "_duration": 2}]}]})");
  }
  // The angle is read back within one turn, so expected values below zero get 360 added.
  float Z() { return ctx.Find("Hand")->transform()->LocalEulerAngles().z; }
  RotationTween* Hand() { return ctx.Get<RotationTween>("Hand"); }
  SceneTestContext ctx;
};

TEST_F(RotationTweenTest, TurnsByItsAnglesAndRestartsFromTheFirstStart) {
  ctx.Simulate(1.0f);
  // Half of -360 from 30 is -150, which reads as 210.
  EXPECT_NEAR(Z(), 30.0f + 180.0f, 0.01f);  // half way round, at an even pace
  Hand()->SetDuration(4.0f);
  Hand()->Restart();
  EXPECT_NEAR(Z(), 30.0f, 0.01f);
  ctx.Simulate(1.0f);
  // One of four seconds is a quarter turn: 30 - 90 = -60, read as 300. Had the restart begun at
  // the current 210, this would be 120.
  EXPECT_NEAR(Z(), 30.0f - 90.0f + 360.0f, 0.01f);
  ctx.Simulate(3.0f);
  EXPECT_FALSE(Hand()->IsPlaying());
  EXPECT_NEAR(Z(), 30.0f, 0.01f);
}

TEST_F(RotationTweenTest, DisablingStopsTheTurn) {
  ctx.Simulate(0.5f);
  ctx.Find("Hand")->SetActive(false);
  // Read after the switch-off; a turn still running would add another 180 degrees in the next
  // second.
  const float z = Z();
  ctx.Simulate(1.0f);
  EXPECT_EQ(Z(), z);
  EXPECT_FALSE(Hand()->IsPlaying());
}

}  // namespace
