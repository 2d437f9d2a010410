// The shipped garage scene: the car drives in and the panels open, purchases pressed
// through the interface, the change to the next body once all four skills are at the
// top (the bodies cut to three), none on the last body, the hand pointer of the first visit, and
// the content error of a hand pointer without its continue control.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "garage/CarGarageSkinChangeController.h"
#include "garage/UpdatesController.h"
#include "platform/core/ContentError.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/MoneyManager.h"
#include "progress/PlayerStats.h"
#include "progress/SaveLoadHandler.h"
#include "progress/SaveSystem.h"
#include "support/SceneTestContext.h"

namespace {

constexpr int kGarageScene = 5;
constexpr float kDt = 1.0f / 60.0f;
const char* kRows[] = {"FireResistance", "Tires", "Fuel", "PitstopSpeed"};

std::string Row(const char* row) { return std::string("GarageUI/SkillCard/") + row; }

std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A copy of the shipped content, edited, under the scratch folder; made once per name.
std::string EditedContent(const std::string& name, const std::string& file,
                          void (*edit)(nlohmann::json&)) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(SceneTestContext::ScratchDataDir()) / name;
  fs::remove_all(root);
  fs::copy(PITLANE_CONTENT_DIR, root, fs::copy_options::recursive);
  nlohmann::json j = nlohmann::json::parse(ReadText(root / file));
  edit(j);
  std::ofstream(root / file, std::ios::binary | std::ios::trunc) << j.dump(1);
  return root.string();
}

// The shipped garage with the player's bodies cut to three.
const std::string& ThreeBodies() {
  static const std::string root =
      EditedContent("garage-three-bodies", "assets/carskins/player-car-skins.json",
                    [](nlohmann::json& db) { db["CarSkins"].erase(3); });
  return root;
}

class GarageScreenTest : public ::testing::Test {
 protected:
  explicit GarageScreenTest(const std::string& content = PITLANE_CONTENT_DIR) : ctx(content) {
    Input::Reset();
    Canvas::SetScreenSize(1080, 1920);
  }
  ~GarageScreenTest() override {
    Input::Reset();
    PlayerStats::Reset();
  }

  // The progress on disk, as the race before left it; the scene's save handler loads it.
  static void Save(int car, int level, int money, bool hasBought) {
    PlayerStats::SetCarSkinIndex(car);
    PlayerStats::SetCarDurabilityLevel(level);
    PlayerStats::SetTireDurabilityLevel(level);
    PlayerStats::SetGasTankCapacityLevel(level);
    PlayerStats::SetPitstopSpeedLevel(level);
    PlayerStats::SetMoneyCount(money);
    PlayerStats::SetHasBoughtUpgrades(hasBought);
    SaveSystem::SaveData(SaveLoadHandler::FromPlayerStats());
  }
  // Loads the garage and waits for the slow drive-in and the card sliding up.
  void Open() {
    SceneManager::LoadScene(kGarageScene);
    ctx.Step(1, kDt);
    ctx.Simulate(4.5f, kDt);
  }
  void PressAll() {
    for (const char* row : kRows) ctx.Get<Button>(Row(row) + "/Button")->Click();
  }
  // A real press: down and up over the button's centre, through the event system.
  void Tap(const std::string& path) {
    const Vec2 at = ctx.Get<RectTransform>(path)->ScreenRectangle().Center();
    Input::FeedMouseButton(true, at);
    ctx.Step(1, kDt);
    Input::FeedMouseButton(false, at);
    ctx.Step(1, kDt);
  }
  std::string TextOf(const std::string& path) const { return ctx.Get<Text>(path)->GetText(); }
  bool Shown(const std::string& path) const { return ctx.Find(path)->ActiveInHierarchy(); }
  UpdatesController* Director() const { return ctx.Get<UpdatesController>("Garage"); }

  SceneTestContext ctx;
};

TEST_F(GarageScreenTest, APressOnTheShippedButtonBuysALevel) {
  Save(0, 1, 500, true);
  Open();
  ASSERT_EQ(TextOf(Row("Tires") + "/Button/Price"), "174");
  Tap(Row("Tires") + "/Button");
  EXPECT_EQ(PlayerStats::TireDurabilityLevel(), 2);
  EXPECT_EQ(PlayerStats::MoneyCount(), 326);
  EXPECT_EQ(TextOf("GarageUI/Money/Count"), "326");
  EXPECT_EQ(TextOf(Row("Tires") + "/Button/Price"), "188");
  EXPECT_EQ(TextOf("GarageUI/QualityCard/Tires/Value"), "120");
}

class ThreeBodyGarageTest : public GarageScreenTest {
 protected:
  ThreeBodyGarageTest() : GarageScreenTest(ThreeBodies()) {}
};

TEST_F(ThreeBodyGarageTest, AllFourAtTheTopChangeToTheNextBodyAtLevelOne) {
  Save(0, 3, 5000, true);
  Open();
  ASSERT_TRUE(Shown("GarageUI/QualityCard"));
  GameObject* firstBody = ctx.Get<CarGarageSkinChangeController>("CarRig/Car")->DefaultMesh();
  PressAll();
  EXPECT_EQ(PlayerStats::CarSkinIndex(), 1);
  for (int level : {PlayerStats::CarDurabilityLevel(), PlayerStats::TireDurabilityLevel(),
                    PlayerStats::GasTankCapacityLevel(), PlayerStats::PitstopSpeedLevel()})
    EXPECT_EQ(level, 1);
  EXPECT_FALSE(Shown("GarageUI/QualityCard"));  // hidden while the car drives out and in

  ctx.Simulate(7.5f, kDt);
  EXPECT_EQ(Director()->CurrentIndex(), 1);
  EXPECT_TRUE(Shown("GarageUI/QualityCard"));
  for (const char* row : kRows) {
    SCOPED_TRACE(row);
    EXPECT_EQ(TextOf(Row(row) + "/Button/Price"), "188");
    EXPECT_EQ(TextOf(Row(row) + "/Button/Caption"), "UPGRADE");
  }
  for (const char* figure : {"Fire", "Fuel", "Tires"})
    EXPECT_EQ(TextOf(std::string("GarageUI/QualityCard/") + figure + "/Value"), "150") << figure;
  EXPECT_EQ(TextOf("GarageUI/QualityCard/PitStop/Value"), "5");
  EXPECT_EQ(TextOf("GarageUI/QualityCard/CarIndex/Number"), "2");
  GameObject* body = ctx.Get<CarGarageSkinChangeController>("CarRig/Car")->DefaultMesh();
  EXPECT_NE(body, firstBody);
  EXPECT_TRUE(body->ActiveInHierarchy());
  EXPECT_FALSE(firstBody->ActiveSelf());
}

TEST_F(ThreeBodyGarageTest, OnTheLastBodyAllFourAtTheTopChangeNothing) {
  Save(2, 3, 5000, true);
  Open();
  EXPECT_EQ(Director()->MaxIndex(), 2);
  PressAll();
  ctx.Simulate(7.5f, kDt);
  EXPECT_EQ(PlayerStats::CarSkinIndex(), 2);
  EXPECT_EQ(Director()->CurrentIndex(), 2);
  EXPECT_EQ(Director()->MaxedUpdatesCount(), 4);
  for (const char* row : kRows) {
    SCOPED_TRACE(row);
    EXPECT_EQ(TextOf(Row(row) + "/Button/Caption"), "MAX");
    EXPECT_FALSE(ctx.Get<Button>(Row(row) + "/Button")->Interactable());
  }
  EXPECT_TRUE(Shown("GarageUI/QualityCard"));
}

// Each opening reports every skill at the top again; only all four at once change the body.
TEST_F(GarageScreenTest, TwoSkillsAtTheTopKeepTheBodyUntilTheOtherTwoGetThere) {
  Save(0, 3, 5000, true);
  PlayerStats::SetCarDurabilityLevel(4);
  PlayerStats::SetTireDurabilityLevel(4);
  SaveSystem::SaveData(SaveLoadHandler::FromPlayerStats());
  Open();
  ctx.Simulate(3.0f, kDt);
  EXPECT_EQ(PlayerStats::CarSkinIndex(), 0);
  ASSERT_TRUE(Shown("GarageUI/QualityCard"));
  EXPECT_EQ(TextOf(Row("FireResistance") + "/Button/Caption"), "MAX");
  EXPECT_TRUE(ctx.Get<Button>(Row("Fuel") + "/Button")->Interactable());
  Tap(Row("Fuel") + "/Button");
  EXPECT_EQ(PlayerStats::GasTankCapacityLevel(), 4);
  EXPECT_EQ(PlayerStats::CarSkinIndex(), 0);
  Tap(Row("PitstopSpeed") + "/Button");
  EXPECT_EQ(PlayerStats::CarSkinIndex(), 1);
  for (int level : {PlayerStats::CarDurabilityLevel(), PlayerStats::TireDurabilityLevel(),
                    PlayerStats::GasTankCapacityLevel(), PlayerStats::PitstopSpeedLevel()})
    EXPECT_EQ(level, 1);
}

TEST_F(GarageScreenTest, TheFirstPurchaseShowsContinueAndTheHandNeverReturns) {
  Save(0, 1, 500, false);
  Open();
  EXPECT_TRUE(Shown("GarageUI/SkillCard/Hand"));
  EXPECT_FALSE(Shown("GarageUI/Continue"));
  // The hand lies over the first button and must not take its press.
  Tap(Row("FireResistance") + "/Button");
  EXPECT_EQ(PlayerStats::CarDurabilityLevel(), 2);
  EXPECT_TRUE(PlayerStats::HasBoughtUpgrades());
  EXPECT_TRUE(Shown("GarageUI/Continue"));
  EXPECT_FALSE(Shown("GarageUI/SkillCard/Hand"));

  Open();  // the next visit, from the save the scene wrote as it closed
  EXPECT_FALSE(Shown("GarageUI/SkillCard/Hand"));
  EXPECT_TRUE(Shown("GarageUI/Continue"));
}

TEST_F(GarageScreenTest, MoneyGainedBeforeAPurchaseOnlyRaisesTheReference) {
  Save(0, 1, 500, false);
  Open();
  ctx.Get<MoneyManager>("MoneyBank")->GetPaid(300);
  EXPECT_FALSE(PlayerStats::HasBoughtUpgrades());
  EXPECT_TRUE(Shown("GarageUI/SkillCard/Hand"));
  EXPECT_FALSE(Shown("GarageUI/Continue"));
  ctx.Get<Button>(Row("Fuel") + "/Button")->Click();  // 800 -> 626: below the new reference
  EXPECT_TRUE(PlayerStats::HasBoughtUpgrades());
  EXPECT_TRUE(Shown("GarageUI/Continue"));
}

// Continue is never out of reach on the first visit: with nothing affordable it shows as
// the card comes in and the hand goes; with something affordable the hand points first.
struct FirstVisitCase {
  const char* name;
  int money;
  float wait;  // seconds after the card came in
  bool continueShown;
  bool handShown;
};
void PrintTo(const FirstVisitCase& c, std::ostream* os) { *os << c.name; }

class GarageFirstVisitTest : public GarageScreenTest,
                             public ::testing::WithParamInterface<FirstVisitCase> {};

TEST_P(GarageFirstVisitTest, ContinueIsReachableWithoutAPurchase) {
  const FirstVisitCase& c = GetParam();
  Save(0, 1, c.money, false);
  Open();
  ctx.Simulate(c.wait, kDt);
  EXPECT_EQ(Shown("GarageUI/Continue"), c.continueShown);
  EXPECT_EQ(Shown("GarageUI/SkillCard/Hand"), c.handShown);
  EXPECT_FALSE(PlayerStats::HasBoughtUpgrades());
  if (!c.continueShown) return;
  // A real tap on it leaves the garage for the next track, nothing bought.
  Tap("GarageUI/Continue");
  ctx.Simulate(1.0f, kDt);
  EXPECT_NE(SceneManager::ActiveSceneIndex(), kGarageScene);
  EXPECT_EQ(PlayerStats::CarDurabilityLevel(), 1);
  EXPECT_EQ(PlayerStats::MoneyCount(), c.money);
}

INSTANTIATE_TEST_SUITE_P(
    Money, GarageFirstVisitTest,
    ::testing::Values(
        // Less than the cheapest skill (174 on the first body): continue at once.
        FirstVisitCase{"NothingAffordableAtOnce", 100, 0.0f, true, false},
        FirstVisitCase{"NoMoneyAtAll", 0, 0.0f, true, false},
        // Affordable: the hand points, and continue follows.
        FirstVisitCase{"AffordableHandPointsFirst", 500, 0.0f, false, true},
        FirstVisitCase{"AffordableThenContinueToo", 500, 2.0f, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Found in the nested children of a scene file's root object.
nlohmann::json* FindObject(nlohmann::json& o, const std::string& name) {
  if (o.value("name", "") == name) return &o;
  if (o.contains("children"))
    for (auto& c : o["children"])
      if (auto* f = FindObject(c, name)) return f;
  return nullptr;
}

TEST(GarageContentTest, AHandWithoutItsContinueControlIsANamedContentError) {
  const std::string root =
      EditedContent("garage-no-continue", "scenes/garage.json", [](nlohmann::json& scene) {
        nlohmann::json* hand = nullptr;
        for (auto& o : scene["objects"])
          if (!hand) hand = FindObject(o, "Hand");
        if (!hand) return;  // the message check below then fails
        for (auto& c : (*hand)["components"])
          if (c["type"] == "GarageHandTutorial") c.erase("_continueButton");
      });
  SceneTestContext ctx(root);
  std::string error;
  try {
    SceneManager::LoadScene(kGarageScene);
    ctx.Step(2, kDt);
  } catch (const ContentError& e) {
    error = e.what();
  }
  for (const char* part : {"scenes/garage.json", "object 'GarageUI/SkillCard/Hand'",
                           "component 'GarageHandTutorial'", "field '_continueButton'"})
    EXPECT_NE(error.find(part), std::string::npos) << error;
  PlayerStats::Reset();
}

}  // namespace
