/*
 * Checks car skins on two levels: CarSkin assets loaded straight from JSON, and the CarSkinManager
 * that a loaded scene creates. The manager tests load a scene first, reach the manager through
 * Instance(), and choose the player's skin by writing the static index in PlayerStats. The closing
 * tests load a second scene, beside the first or in its place, to pin down which manager
 * Instance() then returns.
 */
#include "progress/CarSkinManager.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/content/ContentLoader.h"
#include "platform/content/Registry.h"
#include "progress/ProgressTestSetup.h"
#include "progress/RegisterProgressTypes.h"
#include "support/SceneTestContext.h"

namespace {

// The cast gives null when the loaded object is not a CarSkin, which is what the null assertion in
// the first test catches.
AssetRef<CarSkin> Skin(const std::string& file) {
  return std::dynamic_pointer_cast<CarSkin>(
      ContentLoader::LoadAsset("assets/progress/" + file, typeid(CarSkin)));
}

// The two lists differ on purpose of the tests: the player's holds three skins, "Complete", "No
// left wheel" and "Bare" in that order, while the computer cars' list leaves out the middle one. A
// skin drawn from the wrong list can therefore be recognised by its name.
const char* kScene = R"({"objects": [{"name": "Skins", "components": [{"type": "CarSkinManager",
    "_playerCarSkinDB": "assets/progress/player-skins.json",
    "_carSkinDB": ["assets/progress/skin-complete.json", "assets/progress/skin-bare.json"]}]}]})";

class CarSkinTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    // Registered before a test loads anything, because the JSON names its component types by
    // string.
    RegisterProgressTypes(Registry::Global());
  }
  SceneTestContext ctx;
};

TEST_F(CarSkinTest, ACompleteSkinNamesItsFrontWheelsRightFirst) {
  const AssetRef<CarSkin> s = Skin("skin-complete.json");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetFrontWheelsNames(), (std::vector<std::string>{"WheelFR", "WheelFL"}));
  ASSERT_NE(s->GetCarModel(), nullptr);
  EXPECT_EQ(s->GetCarModel()->Name(), "ProgressCar");
  // The four values differ from each other and from the default of 10, so a swapped or unread
  // field fails here.
  EXPECT_EQ(s->BaseCarDurability(), 11.0f);
  EXPECT_EQ(s->BaseTankCapacity(), 12.0f);
  EXPECT_EQ(s->BaseTireDurability(), 13.0f);
  EXPECT_EQ(s->BasePitstopSpeed(), 14.0f);
  EXPECT_EQ(s->CarSkinIndex(), 0);
  EXPECT_EQ(s->CarName(), "Complete");
}

// One missing wheel empties the whole list instead of leaving a single name, even though the model
// itself is present.
TEST_F(CarSkinTest, AMissingFrontWheelGivesNoNames) {
  const AssetRef<CarSkin> s = Skin("skin-no-left-wheel.json");
  EXPECT_TRUE(s->GetFrontWheelsNames().empty());
  EXPECT_NE(s->GetCarModel(), nullptr);
}

TEST_F(CarSkinTest, ABareSkinHasTheDefaults) {
  const AssetRef<CarSkin> s = Skin("skin-bare.json");
  EXPECT_EQ(s->GetCarModel(), nullptr);
  EXPECT_TRUE(s->GetFrontWheelsNames().empty());
  EXPECT_EQ(s->BaseCarDurability(), 10.0f);
  EXPECT_EQ(s->BaseTankCapacity(), 10.0f);
  EXPECT_EQ(s->BaseTireDurability(), 10.0f);
  EXPECT_EQ(s->BasePitstopSpeed(), 10.0f);
  EXPECT_EQ(s->CarName(), "Bare");
  EXPECT_EQ(CarSkin().CarName(), "");
}

TEST(CarSkin, TheShippedSkinsLoad) {
  SceneTestContext shipped(PITLANE_CONTENT_DIR);
  RegisterProgressTypes(Registry::Global());
  const auto db = std::dynamic_pointer_cast<PlayerCarSkinDB>(
      ContentLoader::LoadAsset("assets/carskins/player-car-skins.json", typeid(PlayerCarSkinDB)));
  ASSERT_NE(db, nullptr);
  ASSERT_FALSE(db->CarSkins().empty());
  for (size_t i = 0; i < db->CarSkins().size(); ++i) {
    ASSERT_NE(db->CarSkins()[i], nullptr);
    // A skin's own index must equal its place in the list, so reordering the shipped list means
    // renumbering the skins.
    EXPECT_EQ(db->CarSkins()[i]->CarSkinIndex(), static_cast<int>(i));
    EXPECT_FALSE(db->CarSkins()[i]->CarName().empty());
  }
}

TEST_F(CarSkinTest, ThePlayerSkinFollowsTheCarIndexClampedAtTheTop) {
  ctx.Load(kScene);
  CarSkinManager* m = CarSkinManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->SkinCount(), 3);
  PlayerStats::SetCarSkinIndex(1);
  EXPECT_EQ(m->GetPlayerSkin()->CarName(), "No left wheel");
  // The store keeps 7 as it is; the manager limits it to its last position, 2, when the skin is
  // asked for.
  PlayerStats::SetCarSkinIndex(7);
  EXPECT_EQ(m->GetPlayerSkin()->CarName(), "Bare");
}

// Whatever index a save holds is clamped on the way in, so every sum made with it (prices,
// gauges, the body's number) stays small; the body shown is the first or the last.
TEST_F(CarSkinTest, ACarIndexOutOfRangeIsClampedAndShowsTheFirstOrLastBody) {
  ctx.Load(kScene);
  const struct {
    int set, stored;
    const char* shown;
  } cases[] = {{-1, 0, "Complete"},
               {INT32_MIN, 0, "Complete"},
               {INT32_MAX, PlayerStats::MaxCarSkinIndex, "Bare"}};
  for (const auto& c : cases) {
    PlayerStats::SetCarSkinIndex(c.set);
    // Two limits act in turn: the setter bounds the stored number, then the manager bounds that
    // number to its own list.
    EXPECT_EQ(PlayerStats::CarSkinIndex(), c.stored) << c.set;
    EXPECT_EQ(CarSkinManager::Instance()->GetPlayerSkin()->CarName(), c.shown) << c.set;
  }
}

TEST_F(CarSkinTest, RandomSkinsComeFromTheComputerCarsList) {
  ctx.Load(kScene);
  std::set<std::string> drawn;
  // If both skins are equally likely, the chance that 200 draws miss one of them is negligible.
  for (int i = 0; i < 200; ++i)
    drawn.insert(CarSkinManager::Instance()->GetRandomCarSkin()->CarName());
  EXPECT_EQ(drawn, (std::set<std::string>{"Complete", "Bare"}));
}

TEST_F(CarSkinTest, NoComputerCarsListGivesNoRandomSkin) {
  ctx.Load(R"({"objects": [{"name": "Skins", "components": [{"type": "CarSkinManager",
      "_playerCarSkinDB": "assets/progress/player-skins.json"}]}]})");
  EXPECT_EQ(CarSkinManager::Instance()->GetRandomCarSkin(), nullptr);
}

TEST_F(CarSkinTest, CurrentSkinIsWhatThePlayersCarPutOn) {
  ctx.Load(kScene);
  CarSkinManager* m = CarSkinManager::Instance();
  EXPECT_EQ(m->CurrentSkin(), nullptr);
  m->SetCarSkin(m->GetPlayerSkin());
  EXPECT_EQ(m->CurrentSkin()->CarName(), "Complete");
}

TEST_F(CarSkinTest, ASecondManagerRemovesItsWholeObject) {
  ctx.Load(kScene);
  CarSkinManager* first = CarSkinManager::Instance();
  ctx.Load(R"({"objects": [{"name": "Extra", "components": [{"type": "CarSkinManager"},
      {"type": "MoneyManager"}]}]})",
           "extra.json");
  EXPECT_EQ(CarSkinManager::Instance(), first);
  // The duplicate gives way at once as the instance, but its object is looked up only after a
  // step, when the removal has taken effect.
  ctx.Step();
  EXPECT_EQ(ctx.Find("Extra"), nullptr);
  EXPECT_EQ(CarSkinManager::Instance(), first);
}

TEST_F(CarSkinTest, TheNextScenesManagerTakesOverWithNoCurrentSkin) {
  ctx.Load(kScene);
  CarSkinManager::Instance()->SetCarSkin(CarSkinManager::Instance()->GetPlayerSkin());
  SceneManager::LoadSceneJson(kScene, "garage.json", LoadSceneMode::Single);
  ASSERT_NE(CarSkinManager::Instance(), nullptr);
  // Both scenes come from the same JSON, so the scene name is what tells the new manager from the
  // old one.
  EXPECT_EQ(CarSkinManager::Instance()->gameObject()->GetScene()->Name(), "garage.json");
  EXPECT_EQ(CarSkinManager::Instance()->CurrentSkin(), nullptr);
}

}  // namespace
