// One skill of the garage in a small scene: its price on every level and car body, the
// purchase through its button (money, level, next price, the button's look), the top
// level's "MAX" and its report on every opening of the panel.
#include <gtest/gtest.h>

#include <string>

#include "garage/GaragePanel.h"
#include "garage/SkillUpdater.h"
#include "garage/UpdatesController.h"
#include "garage/UpgradeButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progress/MoneyManager.h"
#include "progress/PlayerStats.h"
#include "support/SceneTestContext.h"

namespace {

// A skill row wired as the garage wires it; the top-level reports go to a screen
// director that has no next body, so it only counts them.
std::string SkillScene(int baseCost) {
  // The raw string is cut in two so that baseCost lands in the JSON as a bare number. A click on
  // the button calls TryPurchase on the row; the row's cost event then goes to the button and the
  // price text, and its level event to the step bar. The bar starts at a fill of 0, so the fill a
  // test reads later has to come from that event.
  return R"({"objects": [
  {"name": "Bank", "components": [{"type": "MoneyManager"}]},
  {"name": "Director", "components": [{"type": "UpdatesController"}]},
  {"name": "Panel", "components": [{"type": "GaragePanel", "_upgradeButtons": ["Row/Button"],
                                    "_skillUpdaters": ["Row"]}]},
  {"name": "Row", "components": [{"type": "SkillUpdater", "_upgradeType": "TireDurability",
     "_baseUpgradeCost": )" +
         std::to_string(baseCost) + R"(,
     "_onCostUpdated": [{"target": "Row/Button", "component": "UpgradeButton", "method": "OnCostUpdated"},
                        {"target": "Row/Button/Price", "component": "CostDisplay", "method": "UpdateCost"}],
     "_onSkillLevelUpdated": [{"target": "Row/Steps", "component": "SkillProgressBar", "method": "OnSkillUpdated"}]}],
   "children": [
    {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"},
       {"type": "Button", "onClick": [{"target": "Row", "component": "SkillUpdater", "method": "TryPurchase"}]},
       {"type": "UpgradeButton", "_enabledButton": "Row/Button/On", "_disabledButton": "Row/Button/Off",
        "_text": "Row/Button/Caption", "_count": "Row/Button/Price", "_moneyImage": "Row/Button/Coin",
        "_uiColors": "assets/ui/upgrade-colors.json",
        "_maxLevelReached": [{"target": "Director", "component": "UpdatesController", "method": "OnMaxLevelReached"}]}],
     "children": [{"name": "On"}, {"name": "Off"},
      {"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "Text", "_text": "UPGRADE", "_fontSize": 40},
                                         {"type": "Shadow"}]},
      {"name": "Price", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "CostDisplay"}]},
      {"name": "Coin"}]},
    {"name": "Steps", "components": [{"type": "RectTransform"}, {"type": "Image", "_fillAmount": 0},
                                     {"type": "SkillProgressBar", "_fillBar": "Row/Steps"}]}]}]})";
}

class GarageSkillsTest : public ::testing::Test {
 protected:
  GarageSkillsTest() : ctx(PITLANE_CONTENT_DIR) {}
  // The stats are static and outlive the scene, so money, level and car body set here would
  // otherwise leak into the next test.
  ~GarageSkillsTest() override { PlayerStats::Reset(); }

  // The stats go in before the scene loads, so the components start from them, and the panel opens
  // last, once the money has been reported. The defaults give the first car body and a base cost
  // of 145, which the expected prices in the tests rely on.
  void Load(int money, int level, int car = 0, int baseCost = 145) {
    PlayerStats::SetMoneyCount(money);
    PlayerStats::SetTireDurabilityLevel(level);
    PlayerStats::SetCarSkinIndex(car);
    ctx.Load(SkillScene(baseCost));
    ctx.Step();  // the money manager's first report
    Panel()->Open();
  }
  GaragePanel* Panel() const { return ctx.Get<GaragePanel>("Panel"); }
  SkillUpdater* Skill() const { return ctx.Get<SkillUpdater>("Row"); }
  Button* Press() const { return ctx.Get<Button>("Row/Button"); }
  Text* Caption() const { return ctx.Get<Text>("Row/Button/Caption"); }
  std::string Price() const { return ctx.Get<Text>("Row/Button/Price")->GetText(); }
  bool Shown(const char* path) const { return ctx.Find(path)->ActiveSelf(); }
  int Reports() const { return ctx.Get<UpdatesController>("Director")->MaxedUpdatesCount(); }

  SceneTestContext ctx;
};

TEST_F(GarageSkillsTest, ThePriceGrowsATenthOfTheBasePerLevelAndCarBody) {
  // The table fits base * (1 + 0.1 * (level + 1 + car)), so equal sums of level and car share a
  // price. Level 1 on car 0 costs 145 * 1.2 = 174. Halves go to the even number: 188.5 becomes
  // 188, but 217.5 becomes 218, so a change of rounding shows up here.
  const int prices[4][4] = {// [level - 1][car]
                            {174, 188, 203, 218},
                            {188, 203, 218, 232},
                            {203, 218, 232, 246},
                            {218, 232, 246, 261}};
  Load(0, 1);
  for (int car = 0; car < 4; ++car) {
    for (int level = 1; level <= 4; ++level) {
      SCOPED_TRACE("car " + std::to_string(car) + ", level " + std::to_string(level));
      // Closing and opening again makes the row take up the stats that were changed in between;
      // the scene itself is loaded once for all sixteen combinations.
      Panel()->Close();
      PlayerStats::SetCarSkinIndex(car);
      PlayerStats::SetTireDurabilityLevel(level);
      Panel()->Open();
      EXPECT_EQ(Skill()->CalculateCost(), prices[level - 1][car]);
      // At level 4 the cost can still be calculated, but the button shows "MAX" in place of a
      // price, so the text is not compared.
      if (level < 4) {
        EXPECT_EQ(Price(), std::to_string(prices[level - 1][car]));
      }
    }
  }
}

struct PurchaseCase {
  const char* name;
  int money;
  int baseCost;
  int moneyAfter;  // after a press and a second purchase attempt
  int levelAfter;
  // Kept as text because it is compared with what the price label shows, minus sign included.
  const char* nextPrice;
  bool enabledAfter;
};
// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

class GaragePurchaseTest : public GarageSkillsTest,
                           public ::testing::WithParamInterface<PurchaseCase> {};

// The second attempt asks the updater directly, as an enabled button would: it must
// refuse whatever the button shows, so the money never goes below zero.
TEST_P(GaragePurchaseTest, BuysWhatTheMoneyAffordsAndNeverMore) {
  const PurchaseCase& c = GetParam();
  Load(c.money, 1, 0, c.baseCost);
  // 174 is the price at level 1 on car 0 with the base of 145. A negative base gives a negative
  // price, which any money here covers, so that button is enabled even though the purchase is
  // refused.
  EXPECT_EQ(Press()->Interactable(), c.money >= 174 || c.baseCost < 0);
  // With 400 the click pays 174 and leaves 226, then the direct call pays 188 and leaves 38 at
  // level 3. With 200 the click leaves 26, and the direct call has to refuse the next price of
  // 188.
  Press()->Click();
  Skill()->TryPurchase();
  EXPECT_EQ(PlayerStats::MoneyCount(), c.moneyAfter);
  EXPECT_EQ(PlayerStats::TireDurabilityLevel(), c.levelAfter);
  EXPECT_EQ(Skill()->SkillLevel(), c.levelAfter);
  EXPECT_EQ(Price(), c.nextPrice);
  EXPECT_EQ(Press()->Interactable(), c.enabledAfter);
  EXPECT_EQ(Shown("Row/Button/On"), c.enabledAfter);
  EXPECT_EQ(Shown("Row/Button/Off"), !c.enabledAfter);
  // Four levels fill the bar, a quarter for each, so level 2 stands at 0.5.
  EXPECT_FLOAT_EQ(ctx.Get<UIImage>("Row/Steps")->FillAmount(), 0.25f * c.levelAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Money, GaragePurchaseTest,
    ::testing::Values(PurchaseCase{"TwoHundredBuysOneLevel", 200, 145, 26, 2, "188", false},
                      PurchaseCase{"ExactlyThePriceBuys", 174, 145, 0, 2, "188", false},
                      PurchaseCase{"OneShortBuysNothing", 173, 145, 173, 1, "174", false},
                      PurchaseCase{"FourHundredBuysTwoLevels", 400, 145, 38, 3, "203", false},
                      PurchaseCase{"ANegativeBaseCostNeverPays", 50, -145, 50, 1, "-174", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GarageSkillsTest, TheTopLevelShowsMaxAndReportsOncePerOpening) {
  // Level 3 costs 203, so one click reaches the top with 797 left. The opening at level 3 must not
  // report, or the count below would be 2.
  Load(1000, 3);
  Press()->Click();
  ASSERT_EQ(PlayerStats::TireDurabilityLevel(), 4);
  EXPECT_EQ(Caption()->GetText(), "MAX");
  // Twice the caption's authored size of 40.
  EXPECT_EQ(Caption()->FontSize(), 80);
  EXPECT_FALSE(Shown("Row/Button/Price"));
  EXPECT_FALSE(Shown("Row/Button/Coin"));
  EXPECT_FALSE(Press()->Interactable());
  EXPECT_EQ(Reports(), 1);

  // This brings the money to 1297, well above the 218 calculated for level 4. The button must
  // therefore stay off because of the level, not for want of money.
  ctx.Get<MoneyManager>("Bank")->GetPaid(500);  // money events add no report
  EXPECT_EQ(Reports(), 1);
  EXPECT_FALSE(Press()->Interactable());

  Panel()->Close();
  Panel()->Open();
  EXPECT_EQ(Reports(), 2);
  EXPECT_EQ(Caption()->GetText(), "MAX");
  EXPECT_EQ(Caption()->FontSize(), 80);  // from the authored size, not doubled twice
}

// At the top level an enabled-looking button, or a scene event, may still ask the updater
// to buy: it takes no money for the level that does not exist.
TEST_F(GarageSkillsTest, APurchaseAskedForAtTheTopLevelChargesNothing) {
  Load(1000, 4);
  Skill()->TryPurchase();
  EXPECT_EQ(PlayerStats::MoneyCount(), 1000);
  EXPECT_EQ(PlayerStats::TireDurabilityLevel(), 4);
  EXPECT_EQ(Skill()->SkillLevel(), 4);
}

TEST_F(GarageSkillsTest, ReopeningBelowTheTopRestoresTheCaptionAndPrice) {
  Load(1000, 3);
  Press()->Click();
  Panel()->Close();
  PlayerStats::SetTireDurabilityLevel(1);  // as after a change of car
  Panel()->Open();
  EXPECT_EQ(Caption()->GetText(), "UPGRADE");
  EXPECT_EQ(Caption()->FontSize(), 40);
  EXPECT_TRUE(Shown("Row/Button/Price"));
  EXPECT_TRUE(Shown("Row/Button/Coin"));
  EXPECT_EQ(Price(), "174");
  // The earlier purchase left 797, which covers the 174 of level 1, so the lock of the top level
  // has to be gone.
  EXPECT_TRUE(Press()->Interactable());
}

}  // namespace
