// The shop: conditions, granting boosts and time warps, task unlocks, the item in use.

#include "ModelTestEnv.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/AcNumMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/ShopMgr.h"
#include "game/model/SignMgr.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefUnits.h"

namespace {

// Drives the shop through its conditions and effects: each test loads tables, starts the model,
// then taps items with UnLock() and reads the wallet, boosts, tips and bus messages. CanUnLock()
// only answers whether an item's condition holds, and UnLock() carries out the purchase. Tests
// that need a particular price or task write their own shop table, and must do so before
// LoadTables(). This string is the column row such a table starts with, so its rows have to give
// their cells in the same order.
const char* const kShopHeader = "ItemId\tUnLockType\tItemType\tParam\tValue\tDesc\n";

class ShopTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Two callbacks are handed over, one for the number of units and one for a unit's text.
        // They look into RefUnits when called, so they can be installed before any test has loaded
        // its tables. A key without a row gives an empty text.
        AcNumMgr::SetUnitTable({[] { return static_cast<int>(RefUnits::cacheMap.size()); },
                                [](int key) {
                                    const RefUnits* row = RefUnits::GetRef(key);
                                    return row ? row->Part : std::string();
                                }});
    }
    void TearDown() override {
        // The unit table is set on AcNumMgr as a whole, so it is emptied here and does not carry
        // over into the next test.
        AcNumMgr::SetUnitTable({});
        ModelTest::TearDown();
    }
    static ShopMgr& shop() { return ShopMgr::Instance(); }
    static ShopItemInfo& Item(int id) { return *ShopMgr::Instance().GetItem(id); }
    static CurrencyMgr& wallet() { return CurrencyMgr::Instance(); }
};

TEST_F(ShopTest, ItemsAreGroupedByKindInTableOrder) {
    LoadTables();
    StartModel();
    const auto& warps = shop().GetTypeList(ItemType::TimeWarp);
    const auto& boosts = shop().GetTypeList(ItemType::Boost);
    ASSERT_EQ(warps.size(), 4u);
    ASSERT_EQ(boosts.size(), 9u);
    EXPECT_EQ(warps[0]->refShop->ItemId, 1);
    EXPECT_EQ(boosts[0]->refShop->ItemId, 5);
    // Items start as Lock even when their condition already holds, as for the free item 5: the
    // state and the condition are separate things.
    for (const ShopItemInfo* item : boosts) {
        EXPECT_EQ(item->itemState, ShopItemState::Lock);
    }
}

TEST_F(ShopTest, ACashLevelItemIsTakenWithoutSpendingTheCash) {
    LoadTables();
    StartModel();
    ShopItemInfo& x4 = Item(6);  // Gold 100000, boost item 2 (x4)
    // The limit is inclusive: 99999 is refused and 100000 is enough.
    wallet().SetGold(99999.0);
    EXPECT_FALSE(x4.CanUnLock());
    wallet().SetGold(100000.0);
    ASSERT_TRUE(x4.CanUnLock());
    BusLog log{SendType::UnLockItemSuccess};
    x4.UnLock();
    EXPECT_EQ(wallet().Gold(), 100000.0);
    // The granted boost goes straight into its timer, which is why the backpack count for boost 2
    // is still 0 afterwards.
    EXPECT_TRUE(BoostMgr::Instance().GetTimer(BoostType::Boost_x4)->inUse);
    EXPECT_EQ(BoostMgr::Instance().GetInfo(2)->BoostBackpack(), 0);
    EXPECT_EQ(services.tips, std::vector<std::string>{"Get x4 for 2 h Boost!"});
    ASSERT_EQ(log.Count(SendType::UnLockItemSuccess), 1u);
    EXPECT_EQ(log.Of(SendType::UnLockItemSuccess)[0].Get<ShopItemState>(0), ShopItemState::Lock);
    EXPECT_EQ(x4.itemState, ShopItemState::Lock);  // boosts are granted again on every tap
}

TEST_F(ShopTest, ADiamondTimeWarpPaysSecondsOfTotalIncomeForItsPrice) {
    TestAssets assets;
    assets.WriteTable("shop",
                      std::string(kShopHeader) + "1\tDiamond\tTimeWarp\t10\t3600\t1 HOUR\n");
    LoadTables();
    StartModel();
    // The income is set by hand so the payout is exact: 3600 s at 5 per second is 18000, shown as
    // 18K in the tip. Each tap costs 10 diamonds, so 25 falls to 15 and then 5, which no longer
    // covers a third.
    FactoryMgr::Instance().secondIncome = 5.0;
    wallet().SetDiamond(25.0);
    ASSERT_TRUE(Item(1).CanUnLock());
    BusLog log{SendType::MissionValueAdd};
    Item(1).UnLock();
    EXPECT_EQ(wallet().Diamond(), 15.0);
    EXPECT_EQ(wallet().Gold(), 18000.0);
    EXPECT_EQ(log.Of(SendType::MissionValueAdd)[0].Get<MissionType>(0), MissionType::Earn);
    EXPECT_EQ(services.tips, std::vector<std::string>{"Get 18K Cash!"});
    Item(1).UnLock();  // each tap pays the price again
    EXPECT_EQ(wallet().Diamond(), 5.0);
    EXPECT_FALSE(Item(1).CanUnLock());
}

// A warp multiplies its seconds by the income, so an income of 0 pays 0. The tip is still shown,
// with a bare 0 and no unit.
TEST_F(ShopTest, ATimeWarpWithoutIncomePaysNothing) {
    LoadTables();
    StartModel();
    wallet().SetDiamond(10.0);
    Item(1).UnLock();
    EXPECT_EQ(wallet().Gold(), 0.0);
    EXPECT_EQ(services.tips, std::vector<std::string>{"Get 0 Cash!"});
}

// LoadTables() without its argument leaves the task table out, so the lookup of task 3 finds
// nothing. The item then counts as not available, and the missing id is logged.
TEST_F(ShopTest, WithoutTaskTableATaskItemIsNeverAvailable) {
    TestAssets assets;
    assets.WriteTable("shop", std::string(kShopHeader) + "1\tTask\tBoost\t3\t1\tx2 for a task\n");
    LoadTables();
    StartModel();
    engine::LogCapture log;
    EXPECT_FALSE(Item(1).CanUnLock());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "taskinfo is null:3"));
}

// The grant travels through several managers: TrySign() raises the sign-in counter from 2 to 3,
// that completes task 1, and the completion unlocks item 1 without the test touching the shop.
// Item 2 waits for task 2 and must stay out of it, hence the check for exactly one tip.
TEST_F(ShopTest, CompletingATaskGrantsTheItemsWaitingForIt) {
    TestAssets assets;
    assets.WriteTable("shop", std::string(kShopHeader) +
                                  "1\tTask\tBoost\t1\t1\tx2 for signing\n"
                                  "2\tTask\tBoost\t2\t3\tx5 later\n");
    LoadTables(true);  // task 1: three sign-ins
    // Saved values have to be in place before StartModel(). Two days signed and a last claim
    // yesterday make day 3 the one that can be claimed.
    engine::Prefs::SetInt("SignInDay", 2);
    engine::Prefs::SetString("LastSignedTime", "1/14/2027 12:00:00 AM");  // yesterday
    StartModel();
    EXPECT_FALSE(Item(1).CanUnLock());
    SignMgr::Instance().TrySign(3);
    EXPECT_EQ(services.tips, std::vector<std::string>{"Get x2 for signing Boost!"});
    EXPECT_TRUE(BoostMgr::Instance().GetTimer(BoostType::Boost_x2)->inUse);
    EXPECT_TRUE(engine::Prefs::GetInt("TaskComplete1"));
    // The task stays done: every later tap grants the item again.
    EXPECT_TRUE(Item(1).CanUnLock());
    EXPECT_FALSE(Item(2).CanUnLock());
}

TEST_F(ShopTest, AnItemOfAnotherKindIsUnlockedForGoodAndCanBeInUse) {
    LoadTables();
    StartModel();
    RefShop hat;  // a kind the tables cannot name yet
    hat.ItemId = 50;
    hat.UnLockType = UnLockType::None;
    hat.ItemType = static_cast<ItemType>(5);
    ShopItemInfo item(hat);
    EXPECT_EQ(item.itemState, ShopItemState::Lock);
    // Unlike a boost, this kind keeps its unlock: UnLock() saves a flag under the item's id and
    // moves the state on to CanUse, with no tip.
    item.UnLock();
    EXPECT_TRUE(engine::Prefs::GetInt("UnLockItemId50"));
    EXPECT_EQ(item.itemState, ShopItemState::CanUse);
    EXPECT_TRUE(services.tips.empty());
    BusLog log{SendType::UseItemChange};
    shop().SetUseItemId(50);
    EXPECT_EQ(engine::Prefs::GetInt("UseItemID"), 50);
    EXPECT_EQ(log.Of(SendType::UseItemChange)[0].Get<int>(0), 50);
    // This item was built by the test and not by ShopMgr, so Refresh() is called by hand before
    // its state is read.
    item.Refresh();
    EXPECT_EQ(item.itemState, ShopItemState::InUse);
    // With the unlock flag and UseItemID already saved, a newly built item is InUse from the start
    // and needs no Refresh().
    ShopItemInfo again(hat);  // after a restart
    EXPECT_EQ(again.itemState, ShopItemState::InUse);
}

TEST_F(ShopTest, TryUnLockItemAsksOnlyForALockedItemWhoseConditionHolds) {
    LoadTables();
    StartModel();
    // The log covers both calls, so the count of 1 after the second also shows that the first sent
    // nothing. The message carries the item's id.
    BusLog log{SendType::TryUnLockItem};
    Item(6).TryUnLockItem();  // Gold 100000: not reached
    EXPECT_EQ(log.Count(SendType::TryUnLockItem), 0u);
    Item(5).TryUnLockItem();  // free
    ASSERT_EQ(log.Count(SendType::TryUnLockItem), 1u);
    EXPECT_EQ(log.Of(SendType::TryUnLockItem)[0].Get<int>(0), 5);
}

}  // namespace
