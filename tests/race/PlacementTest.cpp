// The race order and what the interface shows of it: places from the path distances,
// the place text, the progress towards the finish and the icon strip.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "ai/CarAI.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Find.h"
#include "platform/spline/SplinePath.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "race/CarDetector.h"
#include "race/FinishLine.h"
#include "race/LevelProgressBarUpdater.h"
#include "race/PlaceTextUpdater.h"
#include "race/PlaceTracker.h"
#include "race/PlayerProgressTracker.h"
#include "race/RacePositionProgressBar.h"
#include "race/RaceTestCars.h"
#include "race/Spawner.h"
#include "support/SceneTestContext.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Builds one scene object as JSON, named and with a TestCar whose _point is its path distance. A
// TestCar answers with _point until SetCarPosition gives it a slot, so cars made here keep the
// distance the test wrote.
std::string Car(const std::string& name, float point, bool hit = false) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "TestCar", "_point": )" +
         std::to_string(point) + R"(, "_isHit": )" + (hit ? "true" : "false") + "}]}";
}
// The object's name is fixed because other scene parts refer to it, as in "_carPlayer": "Player".
std::string Player(float point) {
  return R"({"name": "Player", "components": [{"type": "TestPlayer", "_point": )" +
         std::to_string(point) + "}]}";
}
const char* kTracker = R"({"name": "Places", "components": [{"type": "PlaceTracker"}]})";
// Three objects in one string, separated by commas but without outer brackets, so that Scene can
// splice them in as a single element.
const char* kPlaceText = R"(
  {"name": "Letters", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "Repeat", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "Place", "components": [{"type": "RectTransform"}, {"type": "Text"},
    {"type": "PlaceTextUpdater", "_lettersTextBox": "Letters", "_placeTrackerNumber": "Repeat"}]})";

// Joins the parts with commas into one "objects" array. A part may hold several objects already
// separated by commas, but an empty part would leave a stray comma and break the JSON.
std::string Scene(const std::vector<std::string>& objects) {
  std::string s = R"({"objects": [)";
  for (size_t i = 0; i < objects.size(); ++i) s += (i ? "," : "") + objects[i];
  return s + "]}";
}

class PlacementTest : public ::testing::Test {
 protected:
  PlacementTest() {
    RegisterTestCars();
    sub = PlaceTracker::OnPlaceUpdated.Subscribe([this](int p) { places.push_back(p); });
  }
  // Some tests load scenes without a "Places" object through here; they must not use tracker or
  // PlaceOf afterwards.
  PlaceTracker* Load(const std::vector<std::string>& objects) {
    ctx.Load(Scene(objects));
    tracker = ctx.Get<PlaceTracker>("Places");
    return tracker;
  }
  int PlaceOf(const std::string& path) { return tracker->GetPlace(ctx.Get<ICar>(path)); }
  std::string TextOf(const std::string& path) { return ctx.Get<Text>(path)->GetText(); }

  SceneTestContext ctx;
  PlaceTracker* tracker = nullptr;
  std::vector<int> places;
  // Declared last and so destroyed first, before the places vector its callback writes to.
  Subscription sub;
};

// Path distances of three cars in scene order, and the place expected for each. The greatest
// distance is place 1.
struct SortCase {
  float a, b, c;
  int placeA, placeB, placeC;
};

// Equal distances never swap with each other, but a swap that brings a smaller one
// forward can carry one of them past the other.
TEST_F(PlacementTest, TheSelectionSortOrdersByDistance) {
  // The list is sorted ascending and places are counted from its end. For {5, 3, 5} the smallest,
  // B, swaps with A to give [B, A, C]; C is then last in the list and takes place 1, A place 2 and
  // B place 3. With {4, 4, 4} no swap happens, so the car that stands last in the scene leads.
  const SortCase cases[] = {
      {5, 5, 3, 1, 2, 3},  // [A, B, C] -> [C, B, A]: B behind A though A stood first
      {5, 3, 5, 2, 3, 1},  // -> [B, A, C]
      {1, 2, 3, 3, 2, 1}, {3, 2, 1, 1, 2, 3}, {4, 4, 4, 3, 2, 1},  // nothing moves
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c);
    // A fresh context for each case, since a tracker that meets an earlier one removes its own
    // object, as ASecondTrackerRemovesItsObject shows.
    SceneTestContext local;
    local.Load(Scene({kTracker, Car("A", c.a), Car("B", c.b), Car("C", c.c)}));
    PlaceTracker* t = local.Get<PlaceTracker>("Places");
    // Before the cars have been collected the count is -1, which keeps "not initialised" apart
    // from a race with no cars.
    EXPECT_EQ(t->GetPlaceCount(), -1);
    t->InitializePlaceTracker();
    EXPECT_EQ(t->GetPlaceCount(), 3);
    EXPECT_EQ(t->GetPlace(local.Get<ICar>("A")), c.placeA);
    EXPECT_EQ(t->GetPlace(local.Get<ICar>("B")), c.placeB);
    EXPECT_EQ(t->GetPlace(local.Get<ICar>("C")), c.placeC);
  }
}

struct PlayerPlaceCase {
  float playerPoint;
  int place;
  const char* letters;
};

TEST_F(PlacementTest, ThePlayersPlaceAndItsLettersFollowTheDistances) {
  // The player's distances fall between those of the rivals at 10 to 50, so no case rests on a
  // tie. At 35, for example, R4 and R5 are ahead and the player is third.
  const PlayerPlaceCase cases[] = {
      {60, 1, "ST"}, {45, 2, "ND"}, {35, 3, "RD"}, {25, 4, "TH"}, {15, 5, "TH"}, {5, 6, "TH"},
  };
  for (const PlayerPlaceCase& c : cases) {
    SCOPED_TRACE(c.place);
    // The fixture's subscription outlives the cases, so the previous case's event has to be
    // dropped before this one is counted.
    places.clear();
    SceneTestContext local;
    // The player stands in the middle of the scene's list, so a place taken from scene order
    // instead of distance would fail. The text boxes are loaded before the tracker is initialised
    // because they are filled by the event it raises.
    local.Load(Scene({kTracker, Car("R1", 10), Car("R2", 20), Player(c.playerPoint), Car("R3", 30),
                      Car("R4", 40), Car("R5", 50), kPlaceText}));
    PlaceTracker* t = local.Get<PlaceTracker>("Places");
    t->InitializePlaceTracker();
    EXPECT_EQ(t->GetPlaceCount(), 6);
    EXPECT_EQ(t->CurrentPlace(), c.place);
    EXPECT_EQ(places, std::vector<int>{c.place});
    EXPECT_EQ(local.Get<Text>("Place")->GetText(), std::to_string(c.place));
    EXPECT_EQ(local.Get<Text>("Repeat")->GetText(), std::to_string(c.place));
    EXPECT_EQ(local.Get<Text>("Letters")->GetText(), c.letters);
  }
}

TEST_F(PlacementTest, OnlyActiveCarsTakePart) {
  // Prop is an Entity but not an ICar, and Off is switched off. At distance 9 Off would lead if it
  // were counted, pushing the player from place 1 to 2.
  Load({kTracker, Car("A", 1), Player(2),
        R"({"name": "Prop", "components": [{"type": "NotACar"}]})",
        R"({"name": "Off", "active": false, "components": [{"type": "TestCar", "_point": 9}]})"});
  tracker->InitializePlaceTracker();
  EXPECT_EQ(tracker->GetPlaceCount(), 2);
  EXPECT_EQ(tracker->CurrentPlace(), 1);
  // A car that is not in the order gets place 0, not an error.
  EXPECT_EQ(tracker->GetPlace(ctx.Get<ICar>("Off")), 0);
}

TEST_F(PlacementTest, WithoutThePlayerThePlaceIsZero) {
  Load({kTracker, Car("A", 1), Car("B", 2), kPlaceText});
  tracker->InitializePlaceTracker();
  EXPECT_EQ(tracker->CurrentPlace(), 0);
  // The event is raised even when there is no player, so the display shows 0 and falls back to the
  // general letters.
  EXPECT_EQ(places, std::vector<int>{0});
  EXPECT_EQ(TextOf("Place"), "0");
  EXPECT_EQ(TextOf("Letters"), "TH");
}

// The order is only refreshed on request, and the event comes every time.
TEST_F(PlacementTest, PlacesChangeOnlyWhenUpdated) {
  Load({kTracker, Car("A", 10), Player(20)});
  tracker->InitializePlaceTracker();
  // Drops the player from 20 to 5, behind A at 10. Both the list and the stored place keep the old
  // order until UpdatePlace runs.
  ctx.Get<TestPlayer>("Player")->_point = 5;
  EXPECT_EQ(PlaceOf("Player"), 1);
  EXPECT_EQ(tracker->CurrentPlace(), 1);
  tracker->UpdatePlace();
  EXPECT_EQ(PlaceOf("Player"), 2);
  tracker->UpdatePlace();
  // One event from initialising and one from each UpdatePlace call; the last comes although the
  // place is still 2.
  EXPECT_EQ(places, (std::vector<int>{1, 2, 2}));
}

TEST_F(PlacementTest, TheLastCarIsTheRearmostThatIsNotSpinning) {
  struct Case {
    bool hitA, hitB, hitC;
    // Name of the expected car, or null when all three are spinning and there is no last car to
    // give.
    const char* last;
  };
  const Case cases[] = {
      {false, false, false, "A"}, {true, false, false, "B"},   {true, true, false, "C"},
      {false, true, true, "A"},   {true, true, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hitA << c.hitB << c.hitC);
    SceneTestContext local;
    // The scene order C, A, B differs from the distance order A, B, C, so the answer has to come
    // from the sort. With A and B hit, the search passes both and ends at C.
    local.Load(Scene({kTracker, Car("C", 30, c.hitC), Car("A", 10, c.hitA), Car("B", 20, c.hitB)}));
    PlaceTracker* t = local.Get<PlaceTracker>("Places");
    t->InitializePlaceTracker();
    EXPECT_EQ(t->GetLastCar(), c.last ? local.Get<ICar>(c.last) : nullptr);
  }
}

TEST_F(PlacementTest, ASecondTrackerRemovesItsObject) {
  Load({kTracker, R"({"name": "Second", "components": [{"type": "PlaceTracker"}]})"});
  // The second tracker's object is looked for after a frame has run; the first tracker stays the
  // instance.
  ctx.Step(1, kFrame);
  EXPECT_EQ(PlaceTracker::Instance(), tracker);
  EXPECT_EQ(ctx.Find("Second"), nullptr);
}

struct LettersCase {
  int place;
  const char* letters;
};

TEST_F(PlacementTest, TheOrdinalLetters) {
  // The whole number decides, not its last digit: 21 and 22 expect TH. The zero stands last on
  // purpose, because the check after the loop relies on the text it leaves behind.
  const LettersCase cases[] = {{1, "ST"},  {2, "ND"},  {3, "RD"},  {4, "TH"},
                               {11, "TH"}, {21, "TH"}, {22, "TH"}, {0, "TH"}};
  // No tracker is needed here, as the event is static and the test raises it directly.
  Load({kPlaceText});
  for (const LettersCase& c : cases) {
    PlaceTracker::OnPlaceUpdated.Invoke(c.place);
    EXPECT_EQ(TextOf("Place"), std::to_string(c.place));
    EXPECT_EQ(TextOf("Letters"), c.letters) << c.place;
  }
  // Switched off, the display stays as it was.
  ctx.Get<PlaceTextUpdater>("Place")->SetEnabled(false);
  // The text still reads 0 from the last case, so a display that reacted would now show 2.
  PlaceTracker::OnPlaceUpdated.Invoke(2);
  EXPECT_EQ(TextOf("Place"), "0");
}

TEST_F(PlacementTest, ADetectorResortsForComputerCarsOnly) {
  Load({kTracker, Player(20),
        R"({"name": "Rival", "components": [{"type": "CarAI"}], "children": [
              {"name": "Body", "components": [{"type": "BoxCollider", "_size": [2, 1, 4]}]}]})",
        R"({"name": "Crate", "components": [{"type": "BoxCollider"}]})",
        R"({"name": "Gate", "components": [{"type": "BoxCollider", "_isTrigger": true},
              {"type": "CarDetector", "_placeTracker": "Places"}]})"});
  // Sets the rival behind the player before the first sort, so the player starts in place 1 and
  // the later move to 30 really changes the order.
  ctx.Get<CarAI>("Rival")->SetCarPosition(Vec3(0, 0, 10));
  tracker->InitializePlaceTracker();
  places.clear();
  auto* gate = ctx.Get<CarDetector>("Gate");
  ctx.Get<CarAI>("Rival")->SetCarPosition(Vec3(0, 0, 30));
  // The handlers are called directly, without simulating physics. A collider that belongs to no
  // car must not cause a new sort, and so raises no event.
  gate->OnTriggerEnter(ctx.Get<Collider>("Crate"));
  EXPECT_TRUE(places.empty());
  // The collider sits on a child while CarAI is on the parent, so the detector has to find the car
  // above the collider it is given. Entering and leaving both sort again, which gives two events
  // with place 2.
  gate->OnTriggerEnter(ctx.Get<Collider>("Rival/Body"));
  gate->OnTriggerExit(ctx.Get<Collider>("Rival/Body"));
  EXPECT_EQ(places, (std::vector<int>{2, 2}));
}

// A lap of the closed test path, the race two laps long.
const char* kRaceHud = R"(
  {"name": "Path", "components": [{"type": "SplinePath", "_points":
    [[0,0,0],[0,0,400],[200,0,400],[200,0,0]]}]},
  {"name": "Finish", "components": [{"type": "FinishLine", "_lapCount": 2}]},
  {"name": "Strip", "components": [{"type": "RectTransform"}, {"type": "RacePositionProgressBar",
      "_enemyIconTemplate": "IconTemplate", "_playerIcon": "Strip/PlayerIcon", "_carPlayer": "Player"}],
   "children": [{"name": "PlayerIcon", "components": [{"type": "RectTransform",
      "_anchoredPosition": [0, 12]}, {"type": "Image"}]}]},
  {"name": "IconTemplate", "active": false, "components": [{"type": "RectTransform",
      "_anchoredPosition": [0, -7]}, {"type": "Image"}]},
  {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
  {"name": "Bar", "components": [{"type": "LevelProgressBarUpdater", "_fillBar": "Fill",
      "_progressTracker": "Tracker"}]},
  {"name": "Tracker", "components": [{"type": "PlayerProgressTracker", "_player": "Player",
      "_path": "Path", "_finishLine": "Finish", "_raceProgressBar": "Strip"}]})";

TEST_F(PlacementTest, ProgressIsTheShareOfAllLaps) {
  Load({Player(0), kRaceHud});
  const float lap = ctx.Get<SplinePath>("Path")->Length();
  // With a length of 0 the comparisons with 2 * lap below could pass without proving anything.
  ASSERT_GT(lap, 0);
  // Hides the fixture's tracker member, which is a PlaceTracker and is not used in this test.
  auto* tracker = ctx.Get<PlayerProgressTracker>("Tracker");
  // The lap count is set on the finish line alone, yet the tracker, the finish line and the strip
  // must all hold the same race distance of two laps.
  EXPECT_FLOAT_EQ(tracker->PathLength(), 2 * lap);
  EXPECT_FLOAT_EQ(ctx.Get<FinishLine>("Finish")->PathLength(), 2 * lap);
  EXPECT_FLOAT_EQ(ctx.Get<RacePositionProgressBar>("Strip")->PathLength(), 2 * lap);
  std::vector<float> progress;
  Subscription s = tracker->ProgressUpdated.Subscribe([&](float p) { progress.push_back(p); });
  struct Case {
    float point;
    float progress;
  };
  // Progress is the distance over both laps: lap / 2 over 2 * lap is 0.25, and 3 * lap gives 1.5.
  // The event passes 1.5 on as it is, while the fill bar gets the clamped value.
  const Case cases[] = {{lap / 2, 0.25f}, {lap, 0.5f}, {0, 0}, {3 * lap, 1.5f}};  // not clamped
  for (const Case& c : cases) {
    ctx.Get<TestPlayer>("Player")->_point = c.point;
    progress.clear();
    ctx.Step(1, kFrame);
    // A single frame brings exactly one report, even for a distance of 0.
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_FLOAT_EQ(progress[0], c.progress);
    EXPECT_FLOAT_EQ(ctx.Get<UIImage>("Fill")->FillAmount(), Clamped(c.progress));
  }
}

TEST_F(PlacementTest, WithoutAPathThereIsNoProgress) {
  Load(
      {Player(50),
       R"({"name": "Tracker", "components": [{"type": "PlayerProgressTracker", "_player": "Player"}]})"});
  auto* tracker = ctx.Get<PlayerProgressTracker>("Tracker");
  int raised = 0;
  // Neither a path nor a finish line is set on this tracker, so it has no race distance to take a
  // share of and must stay silent.
  Subscription s = tracker->ProgressUpdated.Subscribe([&](float) { ++raised; });
  ctx.Step(3, kFrame);
  EXPECT_EQ(raised, 0);
  EXPECT_FLOAT_EQ(tracker->PathLength(), 0);
}

TEST_F(PlacementTest, TheIconsSlideAlongTheStripAndStopAtItsEnds) {
  const std::string rival = R"({"name": "Rival", "components": [{"type": "CarAI"}]})";
  Load({Player(0), rival, rival, rival, kRaceHud});
  const float race = ctx.Get<FinishLine>("Finish")->PathLength();
  // The rivals share one name, so they are collected by type instead of by path. The checks below
  // pair rivals[i] with icon i, so this order has to match the one the strip used for its icons.
  std::vector<CarAI*> rivals = FindObjectsOfType<CarAI>();
  ASSERT_EQ(rivals.size(), 3u);
  auto* strip = ctx.Get<RacePositionProgressBar>("Strip");
  strip->GenerateIcons();
  ASSERT_EQ(strip->CarAiCount(), 3);
  ASSERT_EQ(strip->EnemyIcons().size(), 3u);
  // The copies sit under the strip, with the player's icon drawn last.
  Transform* stripTransform = ctx.Find("Strip")->transform();
  EXPECT_EQ(stripTransform->ChildCount(), 4);
  EXPECT_EQ(ctx.Find("Strip/PlayerIcon")->transform()->SiblingIndex(), 3);

  const float distances[] = {0, race / 2, 5 * race};
  // The strip runs from x = -365 over 636 units to 271. Half the race gives -365 + 318 = -47, and
  // five race lengths are held at a share of 1.
  const float expectedX[] = {-365, -47, 271};  // the far car stops at the finish end
  for (int i = 0; i < 3; ++i) rivals[i]->SetCarPosition(Vec3(0, 0, distances[i]));
  ctx.Get<TestPlayer>("Player")->_point = race / 4;
  ctx.Step(1, kFrame);
  for (int i = 0; i < 3; ++i) {
    const RectTransform* icon = strip->EnemyIcons()[i].Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->transform()->Parent(), stripTransform);
    EXPECT_FLOAT_EQ(icon->AnchoredPosition().x, expectedX[i]) << i;
    // Only x follows the car; the copies keep the template's height of -7, and the player's icon
    // keeps its own 12.
    EXPECT_FLOAT_EQ(icon->AnchoredPosition().y, -7);
  }
  const Vec2 player = ctx.Get<RectTransform>("Strip/PlayerIcon")->AnchoredPosition();
  EXPECT_FLOAT_EQ(player.x, -365 + 636 * 0.25f);
  EXPECT_FLOAT_EQ(player.y, 12);
}

// Icons only for the computer cars in the race, and none placed without a race distance
// (a share of nothing would put them at NaN).
TEST_F(PlacementTest, TheStripShowsOnlyActiveCarsAndNothingWithoutARaceDistance) {
  const std::string rival = R"({"name": "Rival", "components": [{"type": "CarAI"}]})";
  const std::string parked =
      R"({"name": "Parked", "active": false, "components": [{"type": "CarAI"}]})";
  // A strip without a finish line or progress tracker, so nothing gives it a race distance. The
  // template's x of 5 is a marker: an icon that was moved along the strip would lose it.
  const std::string strip = R"(
    {"name": "Strip", "components": [{"type": "RectTransform"}, {"type": "RacePositionProgressBar",
        "_enemyIconTemplate": "IconTemplate", "_playerIcon": "Strip/PlayerIcon", "_carPlayer": "Player"}],
     "children": [{"name": "PlayerIcon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "IconTemplate", "active": false, "components": [{"type": "RectTransform",
        "_anchoredPosition": [5, 0]}, {"type": "Image"}]})";
  Load({Player(30), rival, parked, strip});
  auto* bar = ctx.Get<RacePositionProgressBar>("Strip");
  bar->GenerateIcons();
  EXPECT_EQ(bar->CarAiCount(), 1);
  ASSERT_EQ(bar->EnemyIcons().size(), 1u);
  ctx.Step(2, kFrame);
  EXPECT_FLOAT_EQ(bar->EnemyIcons()[0]->AnchoredPosition().x, 5);
  EXPECT_FALSE(std::isnan(ctx.Get<RectTransform>("Strip/PlayerIcon")->AnchoredPosition().x));
}

// The race scene's wiring: the grid announces its cars, then the tracker collects them.
TEST_F(PlacementTest, TheTrackerStartsFromTheSpawnedGrid) {
  // The grid's OnCarSpawned event is wired in the scene to InitializePlaceTracker, so the test
  // starts the grid and never calls the tracker itself.
  Load({kTracker,
        R"({"name": "Player", "active": false, "components": [{"type": "TestPlayer"}]},
           {"name": "Template", "active": false, "components": [{"type": "TestCar"}]},
           {"name": "Grid", "components": [{"type": "Spawner", "_carPlayer": "Player",
             "_carAITemplate": "Template", "_rowCount": 3, "_placeCount": 4, "_rowDistance": 6,
             "_placeDistance": 12, "_enemyCarCount": 4, "OnCarSpawned": [
               {"target": "Places", "component": "PlaceTracker", "method": "InitializePlaceTracker"}]}]})"});
  // TestPlayer::InitCar only counts its calls. Left switched off, the player would be missing from
  // the order, as inactive cars are not collected.
  ctx.Find("Player")->SetActive(true);  // a real player's car switches itself on in InitCar
  ctx.Get<Spawner>("Grid")->Initialize();
  // Four computer cars and the player. TestPlayer keeps answering with its _point of 0 whatever
  // slot it is given, while a TestCar answers with the z of its slot.
  EXPECT_EQ(tracker->GetPlaceCount(), 5);
  EXPECT_EQ(places, std::vector<int>{5});  // the player starts last
}

}  // namespace
