// The tween wrappers of the interface: slides, fades and attention pulses.
#include <gtest/gtest.h>

#include "core/TweenCard.h"
#include "core/TweenImageFade.h"
#include "core/TweenScaleBlob.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/content/TypeInfo.h"
#include "platform/tween/TweenSystem.h"
#include "support/SceneTestContext.h"

namespace {

// Target of the scene-bound events: records "<object>.<event>".
class TweenEventRecorder : public Behaviour {
 public:
  // The strings registered here are what the "method" entries of a scene's JSON refer to, so each
  // has to match the name passed to Bind.
  static void Describe(TypeInfo<TweenEventRecorder>& t) {
    t.Method("CardIn", &TweenEventRecorder::CardIn);
    t.Method("CardOut", &TweenEventRecorder::CardOut);
    t.Method("FadedIn", &TweenEventRecorder::FadedIn);
    t.Method("FadedOut", &TweenEventRecorder::FadedOut);
  }
  void CardIn() { SceneTestContext::Record("CardIn"); }
  void CardOut() { SceneTestContext::Record("CardOut"); }
  void FadedIn() { SceneTestContext::Record("FadedIn"); }
  void FadedOut() { SceneTestContext::Record("FadedOut"); }
};

// Builds a list holding one event binding, so Bind("CardIn") yields an entry calling CardIn on the
// recorder of the object "Log". A scene that uses it must therefore contain an object of that name
// with a TweenEventRecorder.
std::string Bind(const char* method) {
  return std::string(R"([{"target": "Log", "component": "TweenEventRecorder", "method": ")") +
         method + R"("}])";
}

class TweenHelpersTest : public ::testing::Test {
 protected:
  // The recorder's type is registered before a test body loads a scene that names it. Since gtest
  // builds a new fixture for each test, this runs once per test.
  TweenHelpersTest() { Registry::Global().Component<TweenEventRecorder>("TweenEventRecorder"); }
  // The card rests at (0, 0) on screen and (0, -2000) off screen, so its y alone tells how far a
  // slide has come. At speed 1 the tests below expect a slide to last about a second.
  void LoadCard(bool startOnScreen) {
    ctx.Load(R"({"objects": [{"name": "Log", "components": [{"type": "TweenEventRecorder"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Card", "components": [{"type": "RectTransform"}, {"type": "TweenCard",
            "OnCardIn": )" +
             Bind("CardIn") + R"(, "OnCardOut": )" + Bind("CardOut") + R"(,
            "_onScreenPosition": [0, 0], "_offScreenPosition": [0, -2000],
            "_isStartingOnScreen": )" +
             (startOnScreen ? "true" : "false") + R"(,
            "_tweenSpeed": 1}]}]}]})");
  }
  // The image is black with the given alpha, and a fade takes 3 seconds whatever alpha it starts
  // from.
  void LoadFade(float alpha) {
    ctx.Load(R"({"objects": [{"name": "Log", "components": [{"type": "TweenEventRecorder"}]},
        {"name": "Black", "components": [{"type": "Image", "_color": [0, 0, 0, )" +
             std::to_string(alpha) + R"(]}, {"type": "TweenImageFade", "_fadeDuration": 3,
          "_onImageFadeIn": )" +
             Bind("FadedIn") + R"(, "_onImageFadeOut": )" + Bind("FadedOut") + "}]}]}");
  }
  // The resting scale is uneven, 2 on x and 1 elsewhere, so a pulse that ended at a uniform scale
  // of 1 would be noticed. The swell factor isn't set here, so the component's own default
  // applies.
  void LoadBlob() {
    ctx.Load(R"({"objects": [{"name": "Icon", "scale": [2, 1, 1], "components": [
        {"type": "TweenScaleBlob", "_transformToBlob": "Icon", "_duration": 0.5}]}]})");
  }
  Vec2 CardPos() { return ctx.Get<RectTransform>("Canvas/Card")->AnchoredPosition(); }
  std::vector<std::string>& Events() { return SceneTestContext::Events(); }
  SceneTestContext ctx;
};

TEST_F(TweenHelpersTest, CardStartsWhereItIsToldAndSlidesWithItsEvents) {
  LoadCard(false);
  EXPECT_EQ(CardPos(), Vec2(0, -2000));
  ctx.Get<TweenCard>("Canvas/Card")->CardIn();
  // 0.9 s falls short of the one-second slide, so no event may have come yet; the next 0.2 s
  // carries it past the end.
  ctx.Simulate(0.9f);
  EXPECT_TRUE(Events().empty());
  ctx.Simulate(0.2f);
  EXPECT_EQ(CardPos(), Vec2(0, 0));
  ctx.Get<TweenCard>("Canvas/Card")->CardOut();
  ctx.Simulate(1.1f);
  EXPECT_EQ(CardPos(), Vec2(0, -2000));
  EXPECT_EQ(Events(), (std::vector<std::string>{"CardIn", "CardOut"}));
}

TEST_F(TweenHelpersTest, DisablingACardMidSlideStopsItWhereItIsWithNoEvent) {
  LoadCard(true);
  EXPECT_EQ(CardPos(), Vec2(0, 0));
  ctx.Get<TweenCard>("Canvas/Card")->CardOut();
  // Long enough to leave the start, too short to arrive.
  ctx.Simulate(0.4f);
  ctx.Get<TweenCard>("Canvas/Card")->SetEnabled(false);
  const Vec2 stopped = CardPos();
  // The two strict bounds prove the card was caught between its end positions. At either end, the
  // later comparison with the stopped position would show nothing.
  EXPECT_LT(stopped.y, 0.0f);
  EXPECT_GT(stopped.y, -2000.0f);
  ctx.Simulate(2.0f);
  EXPECT_EQ(CardPos(), stopped);
  // Enabling again does not resume the slide.
  ctx.Get<TweenCard>("Canvas/Card")->SetEnabled(true);
  // Another 2 s exceeds a whole slide, so a resumed one would have moved the card and raised
  // CardOut by now.
  ctx.Simulate(2.0f);
  EXPECT_EQ(CardPos(), stopped);
  EXPECT_TRUE(Events().empty());
}

TEST_F(TweenHelpersTest, DestroyingACardMidSlideRaisesNothing) {
  LoadCard(true);
  ctx.Get<TweenCard>("Canvas/Card")->CardOut();
  ctx.Simulate(0.5f);
  // The component is passed here, not its GameObject.
  GameObject::Destroy(ctx.Get<TweenCard>("Canvas/Card"));
  ctx.Simulate(1.0f);
  EXPECT_TRUE(Events().empty());
  // An empty tween system shows that the slide itself was dropped, not just its event.
  EXPECT_EQ(TweenSystem::Get().Count(), 0u);
}

TEST_F(TweenHelpersTest, FadeInOnAnOpaqueImageStillRaisesItsEventAfterTheDuration) {
  // Alpha is already at the target, so the picture can't show progress. Only the event tells that
  // the fade still runs its full 3 seconds.
  LoadFade(1.0f);
  ctx.Get<TweenImageFade>("Black")->FadeIn();
  ctx.Simulate(2.9f);
  EXPECT_TRUE(Events().empty());
  ctx.Simulate(0.1f);
  EXPECT_EQ(Events(), (std::vector<std::string>{"FadedIn"}));
  EXPECT_EQ(ctx.Get<UIImage>("Black")->Alpha(), 1.0f);
}

TEST_F(TweenHelpersTest, FadeOutKeepsTheColourAndEndsTransparent) {
  LoadFade(0.8f);
  ctx.Get<TweenImageFade>("Black")->FadeOut();
  ctx.Simulate(3.0f);
  // Comparing the whole colour checks that red, green and blue were left alone while alpha went
  // from 0.8 to 0.
  EXPECT_EQ(ctx.Get<UIImage>("Black")->GetColor(), (Color{0, 0, 0, 0}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"FadedOut"}));
}

TEST_F(TweenHelpersTest, TwoFadesAtOnceBothRunAndTheLaterStartedWins) {
  LoadFade(0.5f);
  // Both fades run over the same 3 seconds, one towards alpha 1 and the other towards 0. The final
  // 0 means the later one writes last in each frame, and both events arrive in starting order.
  ctx.Get<TweenImageFade>("Black")->FadeIn();
  ctx.Get<TweenImageFade>("Black")->FadeOut();
  ctx.Simulate(3.0f);
  EXPECT_EQ(ctx.Get<UIImage>("Black")->Alpha(), 0.0f);
  EXPECT_EQ(Events(), (std::vector<std::string>{"FadedIn", "FadedOut"}));
}

TEST_F(TweenHelpersTest, PulseSwellsByTheScaleFactorAndEndsAtRest) {
  LoadBlob();
  Transform* icon = ctx.Find("Icon")->transform();
  int done = 0;
  ctx.Get<TweenScaleBlob>("Icon")->ScaleBlob([&] { ++done; });
  float widest = 0.0f;
  // Sixty steps of 0.01 s cover 0.6 s, past the 0.5 s pulse. The steps are small so that one of
  // them lands close to the peak: 2 * (1 + 0.3) = 2.6.
  for (int i = 0; i < 60; ++i) {
    ctx.Step(1, 0.01f);
    widest = std::max(widest, icon->LocalScale().x);
  }
  EXPECT_NEAR(widest, 2.6f, 0.01f);  // rest 2, factor 0.3
  EXPECT_EQ(icon->LocalScale(), Vec3(2, 1, 1));
  EXPECT_EQ(done, 1);
}

TEST_F(TweenHelpersTest, TwoPulsesInQuickSuccessionEndAtRest) {
  LoadBlob();
  Transform* icon = ctx.Find("Icon")->transform();
  int done = 0;
  ctx.Get<TweenScaleBlob>("Icon")->ScaleBlob([&] { ++done; });
  ctx.Simulate(0.1f);
  // Confirms that the second pulse starts while the icon is away from rest. A pulse that took the
  // current scale as its resting one would then end at the wrong size.
  EXPECT_NE(icon->LocalScale(), Vec3(2, 1, 1));
  ctx.Get<TweenScaleBlob>("Icon")->ScaleBlob([&] { ++done; });
  ctx.Simulate(1.0f);
  EXPECT_EQ(icon->LocalScale(), Vec3(2, 1, 1));
  // Starting the second pulse must not swallow the first one's callback.
  EXPECT_EQ(done, 2);
}

TEST_F(TweenHelpersTest, PulseWithoutACallbackCompletesSilently) {
  LoadBlob();
  ctx.Get<TweenScaleBlob>("Icon")->ScaleBlob();
  ctx.Simulate(0.6f);
  EXPECT_EQ(ctx.Find("Icon")->transform()->LocalScale(), Vec3(2, 1, 1));
  EXPECT_EQ(TweenSystem::Get().Count(), 0u);
}

TEST_F(TweenHelpersTest, MissingTargetsAreSkipped) {
  // The three components get no fields, and the object has no RectTransform or Image for them to
  // act on.
  ctx.Load(R"({"objects": [{"name": "Bare", "components": [{"type": "TweenCard"},
      {"type": "TweenImageFade"}, {"type": "TweenScaleBlob"}]}]})");
  ctx.Get<TweenCard>("Bare")->CardIn();
  ctx.Get<TweenImageFade>("Bare")->FadeIn();
  // The callback fails the test if it is called, so a skipped pulse must not report completion.
  ctx.Get<TweenScaleBlob>("Bare")->ScaleBlob([] { FAIL(); });
  ctx.Simulate(6.0f);
  EXPECT_EQ(TweenSystem::Get().Count(), 0u);
}

}  // namespace
