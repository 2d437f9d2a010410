/*
 * Checks how MoneyManager passes amounts on: it changes its own count, announces the result
 * through MoneyRecount and writes it to PlayerStats, which clamps it to 0 to 999999. The announced
 * and the stored number can therefore differ. Most tests call Start for a manager past its first
 * frame with a known balance, act on it or raise PitstopSucceeded, and compare the recorded
 * announcements with the store.
 */
#include "progress/MoneyManager.h"

#include <gtest/gtest.h>

#include "core/PitstopEvents.h"
#include "platform/content/Registry.h"
#include "progress/ProgressTestSetup.h"
#include "progress/RegisterProgressTypes.h"
#include "support/SceneTestContext.h"

namespace {

const char* kScene =
    R"({"objects": [{"name": "Money", "components": [{"type": "MoneyManager"}]}]})";

class MoneyManagerTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    RegisterProgressTypes(Registry::Global());
    // Subscribed before a scene is loaded, so the manager's very first announcement is recorded
    // too.
    _recount =
        MoneyManager::MoneyRecount.Subscribe([this](int count) { announced.push_back(count); });
  }
  // A scene whose manager has started, with `money` stored before.
  MoneyManager* Start(int money) {
    PlayerStats::SetMoneyCount(money);
    ctx.Load(kScene);
    ctx.Step();
    // The step above announces the starting count; clearing leaves only what the test itself
    // causes.
    announced.clear();
    return ctx.Get<MoneyManager>("Money");
  }

  SceneTestContext ctx;
  std::vector<int> announced;
  // Declared after the vector its handler writes to, so it is destroyed before it.
  Subscription _recount;
};

TEST_F(MoneyManagerTest, AnnouncesTheStoredCountWhenTheSceneStarts) {
  PlayerStats::SetMoneyCount(1234);
  ctx.Load(kScene);
  EXPECT_TRUE(announced.empty());  // at its first frame, not at creation
  ctx.Step();
  EXPECT_EQ(announced, std::vector<int>{1234});
}

TEST_F(MoneyManagerTest, CanBuyWhatTheCountCovers) {
  MoneyManager* m = Start(1000);
  EXPECT_TRUE(m->CanBuy(1000));
  EXPECT_FALSE(m->CanBuy(1001));
  EXPECT_TRUE(m->CanBuy(0));
}

TEST_F(MoneyManagerTest, BuyingAndGettingPaidWriteThrough) {
  MoneyManager* m = Start(1000);
  m->BuySomething(300);
  EXPECT_EQ(PlayerStats::MoneyCount(), 700);
  m->GetPaid(690);
  EXPECT_EQ(PlayerStats::MoneyCount(), 1390);
  m->SetPaid(5);
  EXPECT_EQ(PlayerStats::MoneyCount(), 5);
  EXPECT_EQ(announced, (std::vector<int>{700, 1390, 5}));
}

TEST_F(MoneyManagerTest, ASuccessfulPitstopPaysFiveHundred) {
  Start(1000);
  PitstopEvents::PitstopSucceeded.Invoke();
  EXPECT_EQ(announced, std::vector<int>{1500});
  EXPECT_EQ(PlayerStats::MoneyCount(), 1500);
}

TEST_F(MoneyManagerTest, CountsAboveTheMaximumAreAnnouncedButStoredClamped) {
  MoneyManager* m = Start(999800);
  // The manager's own count is not clamped: 999800 + 500 = 1000300 is announced and decides
  // CanBuy, while the store keeps 999999.
  m->GetPaid(500);
  EXPECT_EQ(announced, std::vector<int>{1000300});
  EXPECT_EQ(PlayerStats::MoneyCount(), 999999);
  EXPECT_FALSE(m->CanBuy(1000300 + 1));
  EXPECT_TRUE(m->CanBuy(1000300));
  // The next scene starts from the stored value.
  SceneManager::LoadSceneJson(kScene, "next.json", LoadSceneMode::Single);
  ctx.Step();
  EXPECT_EQ(announced.back(), 999999);
}

TEST_F(MoneyManagerTest, ANegativeResultIsStoredAsZero) {
  MoneyManager* m = Start(100);
  // Buying does not ask CanBuy first, so a caller that must not overspend has to: 100 - 150 is
  // announced as -50.
  m->BuySomething(150);
  EXPECT_EQ(announced, std::vector<int>{-50});
  EXPECT_EQ(PlayerStats::MoneyCount(), 0);
}

TEST_F(MoneyManagerTest, AbsurdAmountsStopAtTheEndsOfTheRangeInsteadOfWrapping) {
  MoneyManager* m = Start(999999);
  m->GetPaid(INT32_MAX);
  // Buying a negative amount adds money, and the count is already at the upper end, so it stays
  // there.
  m->BuySomething(INT32_MIN);
  EXPECT_EQ(announced, (std::vector<int>{INT32_MAX, INT32_MAX}));
  EXPECT_EQ(PlayerStats::MoneyCount(), 999999);
  // From INT32_MAX the first purchase leaves 0, the second -INT32_MAX, and the third would pass
  // INT32_MIN and stops there.
  for (int i = 0; i < 3; ++i) m->BuySomething(INT32_MAX);
  EXPECT_EQ(announced.back(), INT32_MIN);
  EXPECT_EQ(PlayerStats::MoneyCount(), 0);
}

TEST_F(MoneyManagerTest, ADisabledManagerTakesNoPitstopBonus) {
  MoneyManager* m = Start(1000);
  m->SetEnabled(false);
  PitstopEvents::PitstopSucceeded.Invoke();
  EXPECT_TRUE(announced.empty());
  // The subscription is made at creation only: enabling again does not renew it.
  m->SetEnabled(true);
  PitstopEvents::PitstopSucceeded.Invoke();
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(PlayerStats::MoneyCount(), 1000);
}

TEST_F(MoneyManagerTest, ADestroyedManagerLeavesNoSubscription) {
  Start(1000);
  // Compared with the count before, so other subscribers do not matter.
  const size_t before = PitstopEvents::PitstopSucceeded.HandlerCount();
  GameObject::Destroy(ctx.Find("Money"));
  ctx.Step();
  EXPECT_EQ(PitstopEvents::PitstopSucceeded.HandlerCount(), before - 1);
  PitstopEvents::PitstopSucceeded.Invoke();
  EXPECT_TRUE(announced.empty());
}

TEST_F(MoneyManagerTest, EachSceneHasItsOwnManager) {
  Start(1000);
  ctx.Load(kScene, "second.json");
  ctx.Step();
  announced.clear();
  PitstopEvents::PitstopSucceeded.Invoke();
  // Both managers started from 1000 and each pays its own bonus into the shared store.
  EXPECT_EQ(announced, (std::vector<int>{1500, 1500}));
  // Each manager adds 500 to its own 1000 and writes 1500, so the second write repeats the first
  // and the bonuses do not add up to 2000.
  EXPECT_EQ(PlayerStats::MoneyCount(), 1500);
}

}  // namespace
