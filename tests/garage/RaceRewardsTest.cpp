// The race prize: the medal and prize for each place, the packs that carry it to the
// money counter, and the continue control or quitting that cut the show short.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/PitstopEvents.h"
#include "garage/MoneyPack.h"
#include "garage/MoneyPanel.h"
#include "garage/WinMoneyUpdater.h"
#include "garage/WinPanel.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progress/MoneyManager.h"
#include "progress/ProgressTestSetup.h"
#include "progress/SaveLoadHandler.h"
#include "race/PlaceTracker.h"
#include "race/RaceTestCars.h"
#include "support/SceneTestContext.h"

namespace {

constexpr float kDt = 0.05f;         // seconds per frame: the waits are 0.2 s and 0.4 s
constexpr float kWholeShow = 12.0f;  // seconds: longer than any prize's launches and flights
constexpr int kStartMoney = 1000;

const Color kGold{1.0f, 0.78f, 0.1f, 1.0f};
const Color kSilver{0.78f, 0.8f, 0.84f, 1.0f};
const Color kBronze{0.8f, 0.5f, 0.25f, 1.0f};
const Color kGrey{0.45f, 0.47f, 0.5f, 1.0f};

std::string ColorJson(Color c) {
  return "[" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + "]";
}

// The save handler comes first, so its own save on quitting runs before the payout's.
// Without `withSave` the scene has no save handler (and writes no file).
std::string Scene(int place, int carCount, bool withSave = true) {
  std::string s = withSave ? R"({"objects": [
    {"name": "SaveData", "components": [{"type": "SaveLoadHandler"}]},)"
                           : R"({"objects": [)";
  s += R"(
    {"name": "Money", "components": [{"type": "MoneyManager"}]},
    {"name": "Places", "components": [{"type": "PlaceTracker"}]},)";
  // `place` 0 leaves the player out of the race.
  for (int i = 1; i <= carCount; ++i) {
    const float point = 100.0f * static_cast<float>(carCount - i);
    if (i == place) {
      s += R"({"name": "Player", "components": [{"type": "TestPlayer", "_point": )" +
           std::to_string(point) + "}]},";
    } else {
      s += R"({"name": "Car)" + std::to_string(i) +
           R"(", "components": [{"type": "TestCar", "_point": )" + std::to_string(point) + "}]},";
    }
  }
  auto picture = [](const char* name, Color c) {
    return std::string(R"({"name": ")") + name +
           R"(", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image", "_type": "Circle", "_color": )" +
           ColorJson(c) + "}]}";
  };
  s += R"(
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Counter", "components": [
         {"type": "RectTransform", "_anchorMin": [1, 1], "_anchorMax": [1, 1], "_anchoredPosition": [-200, -80]},
         {"type": "TweenScaleBlob", "_transformToBlob": "UI/Counter", "_duration": 0.2},
         {"type": "MoneyPanel"}],
       "children": [{"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "Panel", "components": [{"type": "RectTransform"},
         {"type": "WinPanel", "_placeTracker": "Places", "_winMedal": "UI/Panel/Medal",
          "_firstPlace": "UI/Panel/Gold", "_secondPlace": "UI/Panel/Silver",
          "_thirdPlace": "UI/Panel/Bronze", "_otherPlace": "UI/Panel/Grey"},
         {"type": "WinMoneyUpdater", "_moneyManager": "Money", "_text": "UI/Panel/Prize",
          "_placeTracker": "Places", "_to": "UI/Counter", "_manager": "Money",
          "_packTemplate": "UI/Panel/Pack", "_saveLoadHandler": )" +
       std::string(withSave ? R"("SaveData")" : "null") + R"(}],
       "children": [
         {"name": "Prize", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
         {"name": "Medal", "components": [{"type": "RectTransform"}, {"type": "Image"}],
          "children": [{"name": "Number", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
         )" +
       picture("Gold", kGold) + "," + picture("Silver", kSilver) + "," +
       picture("Bronze", kBronze) + "," + picture("Grey", kGrey) + R"(,
         {"name": "Pack", "active": false, "components": [
            {"type": "RectTransform", "_anchoredPosition": [0, -100], "_sizeDelta": [60, 40]},
            {"type": "Image"}, {"type": "MoneyPack", "_duration": 0.5},
            {"type": "TweenScaleBlob", "_transformToBlob": "UI/Panel/Pack", "_duration": 0.2}]}]}]}]})";
  return s;
}

class RaceRewardsTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    RegisterTestCars();
    _recount = MoneyManager::MoneyRecount.Subscribe([this](int m) { announced.push_back(m); });
  }
  // A race scene whose cars stand in their final order, the player at `place` of
  // `carCount`, with `money` stored before.
  WinMoneyUpdater* Load(int place = 1, int carCount = 6, int money = kStartMoney,
                        bool withSave = true) {
    PlayerStats::SetMoneyCount(money);
    if (withSave) SaveSystem::SaveData(SaveLoadHandler::FromPlayerStats());
    // Replacing whatever an earlier case of the test left loaded.
    SceneManager::LoadSceneJson(Scene(place, carCount, withSave), "rewards.json",
                                LoadSceneMode::Single);
    ctx.Step();
    ctx.Get<PlaceTracker>("Places")->InitializePlaceTracker();
    updater = ctx.Get<WinMoneyUpdater>("UI/Panel");
    _transfered = updater->MoneyTransfered().Subscribe([this] { ++transfers; });
    announced.clear();
    return updater;
  }
  // The finish line's event, in the order the tracks bind it.
  void Finish() {
    ctx.Get<WinPanel>("UI/Panel")->OnRaceFinished();
    updater->OnRaceFinished();
  }
  std::string PrizeText() const { return ctx.Get<Text>("UI/Panel/Prize")->GetText(); }
  int SavedMoney() const { return SaveSystem::LoadData().MoneyCount(); }

  SceneTestContext ctx;
  WinMoneyUpdater* updater = nullptr;
  std::vector<int> announced;
  int transfers = 0;
  Subscription _recount;
  Subscription _transfered;
};

struct PlaceCase {
  int place;
  int carCount;
  int prize;
  Color medal;
  const char* name;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class PrizeByPlace : public RaceRewardsTest, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  void SetUp() override { RaceRewardsTest::SetUp(); }
  void TearDown() override { RaceRewardsTest::TearDown(); }
};

TEST_P(PrizeByPlace, ShowsTheMedalAndPaysThePrizeThroughThePacks) {
  const PlaceCase& c = GetParam();
  Load(c.place, c.carCount);
  Finish();
  const UIImage* medal = ctx.Get<UIImage>("UI/Panel/Medal");
  EXPECT_EQ(medal->GetColor(), c.medal);
  EXPECT_EQ(medal->GetImageType(), ImageType::Circle);
  EXPECT_EQ(ctx.Get<Text>("UI/Panel/Medal/Number")->GetText(), std::to_string(c.place));
  EXPECT_EQ(PrizeText(), std::to_string(c.prize));
  EXPECT_EQ(updater->MoneyToTransfer(), c.prize);

  ctx.Simulate(kWholeShow, kDt);
  EXPECT_EQ(PrizeText(), "0");  // counted down as the packs left
  EXPECT_EQ(updater->MoneyDelivered(), c.prize);
  EXPECT_EQ(PlayerStats::MoneyCount(), kStartMoney + c.prize);
  EXPECT_EQ(ctx.Get<Text>("UI/Counter/Count")->GetText(), std::to_string(kStartMoney + c.prize));
  EXPECT_EQ(transfers, 0);  // the player has not moved on yet
}

const PlaceCase kPlaces[] = {
    {1, 6, 690, kGold, "FirstOfSix"},      {2, 6, 420, kSilver, "SecondOfSix"},
    {3, 6, 333, kBronze, "ThirdOfSix"},    {4, 6, 150, kGrey, "FourthOfSix"},
    {6, 6, 150, kGrey, "LastOfSix"},       {0, 6, 150, kGrey, "PlayerNotInTheRace"},
    {1, 1, 690, kGold, "AloneOnTheTrack"},
};
INSTANTIATE_TEST_SUITE_P(Places, PrizeByPlace, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                           return std::string(info.param.name);
                         });

// Every pack carries 50 but the last, which carries the remainder; together they make the
// prize, whatever its value.
TEST_F(RaceRewardsTest, PackSharesAddUpToThePrizeForEveryValue) {
  for (int prize = 1; prize <= 1000; ++prize) {
    SCOPED_TRACE("prize " + std::to_string(prize));
    Load(1, 6, kStartMoney, false);
    updater->PayPrize(prize);
    ctx.Simulate(0.4f + 0.2f * static_cast<float>(prize / 50 + 8), 0.1f);
    ASSERT_FALSE(announced.empty());
    std::vector<int> shares;
    int before = kStartMoney;
    for (int m : announced) {
      shares.push_back(m - before);
      before = m;
    }
    ASSERT_EQ(shares.size(), static_cast<size_t>((prize + 49) / 50));
    for (size_t i = 0; i + 1 < shares.size(); ++i) ASSERT_EQ(shares[i], 50);
    ASSERT_GE(shares.back(), 1);
    ASSERT_LE(shares.back(), 50);
    ASSERT_EQ(announced.back(), kStartMoney + prize);
    ASSERT_EQ(updater->MoneyDelivered(), prize);
  }
}

TEST_F(RaceRewardsTest, ContinueInMidFlightPaysExactlyThePrize) {
  Load(1);
  Finish();
  ctx.Simulate(2.4f, kDt);  // the burst is flying, later packs not yet launched
  const int delivered = updater->MoneyDelivered();
  ASSERT_GT(delivered, 0);
  ASSERT_LT(delivered, 690);
  EXPECT_EQ(SavedMoney(), kStartMoney + delivered);  // each pack is saved as it lands

  updater->OnNextLevel();
  EXPECT_EQ(PlayerStats::MoneyCount(), kStartMoney + 690);
  EXPECT_EQ(transfers, 1);
  EXPECT_EQ(SavedMoney(), kStartMoney + 690);
  EXPECT_FALSE(updater->IsDeliveringMoney());
  // Packs that were on their way are put away and pay nothing more; a second press does
  // nothing.
  ctx.Simulate(kWholeShow, kDt);
  updater->OnNextLevel();
  EXPECT_EQ(PlayerStats::MoneyCount(), kStartMoney + 690);
  EXPECT_EQ(transfers, 1);
  for (MoneyPack* pack : ctx.Find("UI/Panel")->GetComponentsInChildren<MoneyPack>(true))
    EXPECT_FALSE(pack->gameObject()->ActiveInHierarchy());
}

TEST_F(RaceRewardsTest, ContinueAfterTheLastPackPaysNothingMoreAndStillSaves) {
  Load(3);
  Finish();
  ctx.Simulate(kWholeShow, kDt);
  ASSERT_EQ(PlayerStats::MoneyCount(), kStartMoney + 333);
  EXPECT_EQ(SavedMoney(), kStartMoney + 333);  // each pack is saved as it lands
  announced.clear();

  updater->OnNextLevel();
  EXPECT_EQ(announced, std::vector<int>{kStartMoney + 333});  // a rest of 0 is still paid
  EXPECT_EQ(PlayerStats::MoneyCount(), kStartMoney + 333);
  EXPECT_EQ(transfers, 1);
  EXPECT_EQ(SavedMoney(), kStartMoney + 333);
}

TEST_F(RaceRewardsTest, QuittingDuringTheShowPaysTheRestAndSaves) {
  Load(2);
  Finish();
  ctx.Simulate(1.0f, kDt);  // only the burst is out
  ASSERT_EQ(updater->MoneyDelivered(), 0);
  Runtime::SendQuit();
  EXPECT_EQ(PlayerStats::MoneyCount(), kStartMoney + 420);
  EXPECT_EQ(transfers, 1);
  EXPECT_EQ(SavedMoney(), kStartMoney + 420);
}

TEST_F(RaceRewardsTest, NothingHappensBeforeTheFinishOrWithoutTheSceneParts) {
  Load(1);
  updater->OnNextLevel();
  Runtime::SendQuit();
  EXPECT_EQ(transfers, 0);
  EXPECT_TRUE(announced.empty());

  // Without a place tracker neither the medal nor the prize moves.
  std::string scene = Scene(1, 3);
  for (const char* field :
       {R"("_placeTracker": "Places", "_winMedal")", R"("_placeTracker": "Places", "_to")"}) {
    const std::string from = field;
    const std::string to =
        std::string(R"("_placeTracker": null, )") + from.substr(from.find("\"_", 2));
    scene.replace(scene.find(from), from.size(), to);
  }
  SceneManager::LoadSceneJson(scene, "untracked.json", LoadSceneMode::Single);
  ctx.Step();
  ctx.Get<WinPanel>("UI/Panel")->OnRaceFinished();
  auto* untracked = ctx.Get<WinMoneyUpdater>("UI/Panel");
  untracked->OnRaceFinished();
  EXPECT_FALSE(untracked->IsDeliveringMoney());
  EXPECT_EQ(ctx.Get<Text>("UI/Panel/Medal/Number")->GetText(), "");
  EXPECT_EQ(ctx.Get<Text>("UI/Panel/Prize")->GetText(), "");
}

// The stored money stops at its maximum and the working count never wraps round, however
// many prizes and pit-stop bonuses arrive.
TEST_F(RaceRewardsTest, MoneyStopsAtItsCapAndNeverWraps) {
  Load(1, 6, 999000);
  for (int i = 0; i < 3; ++i) {
    updater->PayPrize(690);
    ctx.Simulate(kWholeShow, kDt);
    PitstopEvents::PitstopSucceeded.Invoke();
  }
  EXPECT_EQ(PlayerStats::MoneyCount(), 999999);
  EXPECT_EQ(announced.back(), 999000 + 3 * (690 + 500));

  auto* money = ctx.Get<MoneyManager>("Money");
  for (int i = 0; i < 3; ++i) money->GetPaid(INT32_MAX);
  for (int i = 0; i < 3; ++i) PitstopEvents::PitstopSucceeded.Invoke();
  for (int m : announced) EXPECT_GT(m, 0);
  EXPECT_EQ(announced.back(), INT32_MAX);
  EXPECT_EQ(PlayerStats::MoneyCount(), 999999);
  money->BuySomething(INT32_MIN);
  EXPECT_EQ(announced.back(), INT32_MAX);
  EXPECT_EQ(PlayerStats::MoneyCount(), 999999);
  updater->OnNextLevel();
  EXPECT_EQ(SavedMoney(), 999999);
}

}  // namespace
