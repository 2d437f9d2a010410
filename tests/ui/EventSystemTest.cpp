// Pointer routing: the top-most element under the pointer takes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/content/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/UIImage.h"
#include "support/SceneTestContext.h"

namespace {

// The target of the buttons' click events: records its object's name.
class ClickRecorder : public Behaviour {
 public:
  // The scene's click events name the method as text, so it has to be registered under exactly
  // this name.
  static void Describe(TypeInfo<ClickRecorder>& t) { t.Method("Hit", &ClickRecorder::Hit); }
  // Each button targets the recorder on its own object, so the recorded name tells which button
  // fired.
  void Hit() { SceneTestContext::Record(gameObject()->Name()); }
};

// A panel that records every pointer event it takes.
class PadRecorder : public Behaviour, public IPointerHandler {
 public:
  void OnPointerDown(const PointerEventData& d) override { Log("down", d.position); }
  void OnPointerUp(const PointerEventData& d) override { Log("up", d.position); }
  void OnPointerClick(const PointerEventData& d) override { Log("click", d.position); }
  // Logs the movement since the pointer's last position, while the other three log the position
  // itself.
  void OnPointerDrag(const PointerEventData& d) override { Log("drag", d.delta); }

 private:
  // The casts drop fractions; the tests use whole coordinates, so the text is exact, such as "drag
  // 30,-10".
  void Log(const char* what, Vec2 v) {
    SceneTestContext::Record(std::string(what) + " " + std::to_string(static_cast<int>(v.x)) + "," +
                             std::to_string(static_cast<int>(v.y)));
  }
};

// Two 400x400 buttons on one canvas: Back centred at (400, 800), Front at (600, 800);
// they overlap between x = 400 and 600.
std::string ButtonJson(const char* name, int x) {
  // With both anchors at the canvas corner, the position is measured from there and the size is
  // the full size. Back thus spans x 200 to 600 and Front 400 to 800, both y 600 to 1000.
  return std::string(R"({"name": ")") + name + R"(", "components": [
      {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0],
       "_anchoredPosition": [)" +
         std::to_string(x) + R"(, 800], "_sizeDelta": [400, 400]},
      {"type": "Image"}, {"type": "ClickRecorder"},
      {"type": "Button", "onClick": [{"target": "Canvas/)" +
         name + R"(", "component": "ClickRecorder", "method": "Hit"}]}]})";
}

// Front comes after Back among the children, which puts it on top where they overlap.
const std::string kButtons =
    R"({"objects": [{"name": "Events", "components": [{"type": "EventSystem"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
    ButtonJson("Back", 400) + ", " + ButtonJson("Front", 600) + "]}]}";

// A press and a release at one point with the same pointer id, which is what makes a click.
void Click(Vec2 at, int id = 0) {
  EventSystem::Pointer(PointerPhase::Down, at, id);
  EventSystem::Pointer(PointerPhase::Up, at, id);
}

class EventSystemTest : public ::testing::Test {
 protected:
  // The types must be registered before a test loads its scene, because the scene refers to them
  // by name.
  EventSystemTest() {
    Registry::Global().Component<ClickRecorder>("ClickRecorder");
    Registry::Global().Component<PadRecorder>("PadRecorder");
  }
  // The record is static, so the components can write to it without knowing the fixture.
  std::vector<std::string>& Events() { return SceneTestContext::Events(); }
  SceneTestContext ctx;
};

struct ClickCase {
  const char* name;
  // Changes the loaded scene before the click; nullptr leaves it as it is.
  std::function<void(SceneTestContext&)> setup;
  Vec2 at;
  std::vector<std::string> expected;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// Adds the case parameter to the shared fixture, so the recorder types are registered here too.
class ButtonClickTest : public EventSystemTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, ClickReachesOnlyTheTopMostTakingElement) {
  const ClickCase& c = GetParam();
  ctx.Load(kButtons);
  ctx.Step();
  // A nullptr setup is an empty function, and calling that would throw.
  if (c.setup) c.setup(ctx);
  Click(c.at);
  EXPECT_EQ(Events(), c.expected);
}

// The three points follow from the spans: x 500 lies in both buttons, 250 in Back alone, and
// (1000, 200) in neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClickTest,
    ::testing::Values(
        ClickCase{"OverlapGoesToTheLaterSibling", nullptr, {500, 800}, {"Front"}},
        ClickCase{"BackAloneWhereOnlyItLies", nullptr, {250, 800}, {"Back"}},
        ClickCase{"NothingOutsideBoth", nullptr, {1000, 200}, {}},
        ClickCase{
            "SiblingOrderDecides",
            [](SceneTestContext& c) { c.Find("Canvas/Back")->transform()->SetAsLastSibling(); },
            {500, 800},
            {"Back"}},
        // A greyed-out button still covers what lies beneath it.
        ClickCase{
            "NonInteractableTopButtonSwallowsTheClick",
            [](SceneTestContext& c) { c.Get<Button>("Canvas/Front")->SetInteractable(false); },
            {500, 800},
            {}},
        ClickCase{"NonInteractableButtonIgnoresItsOwnClick",
                  [](SceneTestContext& c) { c.Get<Button>("Canvas/Back")->SetInteractable(false); },
                  {250, 800},
                  {}},
        ClickCase{"InactiveTopButtonLetsTheClickThrough",
                  [](SceneTestContext& c) { c.Find("Canvas/Front")->SetActive(false); },
                  {500, 800},
                  {"Back"}},
        ClickCase{
            "ImageThatIsNoRaycastTargetLetsTheClickThrough",
            [](SceneTestContext& c) { c.Get<UIImage>("Canvas/Front")->SetRaycastTarget(false); },
            {500, 800},
            {"Back"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, ReleaseOffThePressedButtonIsNoClickAndEachClickRaisesOnce) {
  ctx.Load(kButtons);
  ctx.Step();
  EventSystem::Pointer(PointerPhase::Down, {250, 800}, 0);
  EventSystem::Pointer(PointerPhase::Move, {900, 100}, 0);
  EventSystem::Pointer(PointerPhase::Up, {900, 100}, 0);
  EXPECT_TRUE(Events().empty());
  // Pressed on Back, released over Front: neither clicks.
  EventSystem::Pointer(PointerPhase::Down, {250, 800}, 0);
  // Front spans this point but did not get the press, and Back got the press but not the release.
  EventSystem::Pointer(PointerPhase::Up, {700, 800}, 0);
  EXPECT_TRUE(Events().empty());
  Click({700, 800});
  Click({700, 800});
  // Exactly two entries: the abandoned presses above left nothing behind that could add or swallow
  // a click.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Front", "Front"}));
}

TEST_F(EventSystemTest, PanelHearsDownDragUpAndClickOfItsOwnPointerOnly) {
  // Anchors from 0 to 1 with no extra size stretch the pad over the whole canvas. Its image is
  // fully transparent yet still takes the pointer, so colour plays no part in the hit test.
  ctx.Load(R"({"objects": [{"name": "Events", "components": [{"type": "EventSystem"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Pad", "components": [{"type": "RectTransform", "_anchorMin": [0, 0],
          "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}, {"type": "Image", "_color": [0, 0, 0, 0]},
          {"type": "PadRecorder"}]}]}]})");
  ctx.Step();
  EventSystem::Pointer(PointerPhase::Down, {100, 100}, 7);
  EventSystem::Pointer(PointerPhase::Move, {100, 100}, 7);  // no movement, no drag
  // From (100, 100) to (130, 90) gives the delta 30,-10.
  EventSystem::Pointer(PointerPhase::Move, {130, 90}, 7);
  EventSystem::Pointer(PointerPhase::Move, {500, 500}, 3);  // never went down: ignored
  EventSystem::Pointer(PointerPhase::Up, {130, 90}, 7);
  EventSystem::Pointer(PointerPhase::Down, {10, 10}, 8);
  EventSystem::Pointer(PointerPhase::Cancel, {10, 10}, 8);  // a lost pointer: no click
  // The order counts: the release arrives before the click. The cancelled pointer still yields an
  // up, so a handler that began something on the press hears of its end.
  EXPECT_EQ(Events(), (std::vector<std::string>{"down 100,100", "drag 30,-10", "up 130,90",
                                                "click 130,90", "down 10,10", "up 10,10"}));
}

TEST_F(EventSystemTest, HigherSortingCanvasLiesOnTopOfALaterOne) {
  // Both images have the same size and placement, so the canvases' sorting order alone decides.
  // Over stands first in the scene and would lie beneath if scene order ruled.
  ctx.Load(R"({"objects": [{"name": "Events", "components": [{"type": "EventSystem"}]},
      {"name": "Over", "components": [{"type": "Canvas", "_sortingOrder": 1}], "children": [
        {"name": "A", "components": [{"type": "RectTransform", "_sizeDelta": [300, 300]},
          {"type": "Image"}, {"type": "PadRecorder"}]}]},
      {"name": "Under", "components": [{"type": "Canvas"}], "children": [
        {"name": "B", "components": [{"type": "RectTransform", "_sizeDelta": [300, 300]},
          {"type": "Image"}, {"type": "PadRecorder"}]}]}]})");
  ctx.Step();
  EXPECT_EQ(EventSystem::RaycastTop({540, 960}), ctx.Get<UIImage>("Over/A"));
  const std::vector<Graphic*> order = Canvas::DrawOrder();
  // Asserted, not merely expected, because front() on an empty list is undefined.
  ASSERT_EQ(order.size(), 2u);
  // The list runs from back to front, so its first entry is the bottom-most graphic, not the one
  // on top.
  EXPECT_EQ(order.front(), ctx.Get<UIImage>("Under/B"));
}

// Canvases join and leave the drawing order as they are switched on and off: a nested one
// draws as part of the canvas above it, or as a root of its own while that one is off.
TEST_F(EventSystemTest, CanvasesJoinAndLeaveTheDrawOrderAsTheyAreSwitched) {
  ctx.Load(R"({"objects": [
      {"name": "A", "components": [{"type": "Canvas"}], "children": [
        {"name": "a", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "N", "components": [{"type": "Canvas", "_sortingOrder": 5}], "children": [
          {"name": "n", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
      {"name": "B", "components": [{"type": "Canvas"}], "children": [
        {"name": "b", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})");
  ctx.Step();
  // Joins the graphics' names in drawing order. The scene isn't stepped between the changes below,
  // so each switch has to show in the order at once.
  const auto order = [] {
    std::string names;
    for (const Graphic* g : Canvas::DrawOrder()) names += g->gameObject()->Name();
    return names;
  };
  // N draws within A, ahead of B, although its own sorting order of 5 is higher than B's.
  EXPECT_EQ(order(), "anb");
  ctx.Get<Canvas>("A")->SetEnabled(false);
  // With A off its image is gone, and N stands as a root whose order of 5 puts it after B.
  EXPECT_EQ(order(), "bn");
  ctx.Get<Canvas>("A")->SetEnabled(true);
  EXPECT_EQ(order(), "anb");
  ctx.Get<Canvas>("B")->SetSortingOrder(-1);
  // At -1, B sorts before A, and n stays with A.
  EXPECT_EQ(order(), "ban");
  // Switching off the whole object takes its canvas out of the order, just as disabling the
  // component did for A.
  ctx.Find("B")->SetActive(false);
  EXPECT_EQ(order(), "an");
}

TEST_F(EventSystemTest, WithoutADispatcherPointersGoNowhere) {
  // The same kind of pad as above, but with no EventSystem in the scene.
  ctx.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Pad", "components": [{"type": "RectTransform", "_sizeDelta": [2000, 2000]},
        {"type": "Image"}, {"type": "PadRecorder"}]}]}]})");
  ctx.Step();
  EXPECT_EQ(EventSystem::Current(), nullptr);
  Click({540, 960});
  EXPECT_TRUE(Events().empty());
  // The hit test looks at the graphics and needs no dispatcher, so it still finds the pad although
  // the click reached nobody.
  EXPECT_TRUE(EventSystem::IsPointerOverUI({540, 960}));
}

}  // namespace
