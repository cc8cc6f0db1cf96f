// The wallet: rounding, saving, the change messages and what reaches the missions.

#include <cmath>
#include <limits>

#include "ModelTestEnv.h"
#include "engine/prefs/Prefs.h"
#include "game/model/CurrencyMgr.h"
#include "game/refdata/RefEnums.h"

namespace {

// Checks the gold and diamond balances: how they are rounded, saved, announced and read back. The
// setters round half to even, store the result as text under "Gold" or "Diamond" and post a change
// message, while Init reads the text without rounding or posting. AddCoin and AddDiamond go
// through the same change, and AddCoin then also tells the missions what was earned or spent. A
// BusLog holds only messages posted after it was created, so tests set the starting balance first.
class CurrencyMgrTest : public ModelTest {
protected:
    CurrencyMgr& wallet() { return CurrencyMgr::Instance(); }
};

TEST_F(CurrencyMgrTest, SettingGoldRoundsHalfToEvenAndReportsTheUnroundedChange) {
    struct Case {
        double value;
        double stored;
    };
    // Ties go to the even neighbour. At 1e20 neighbouring doubles are thousands apart, so adding
    // 0.5 changes nothing. The value is also beyond a 64-bit integer, so rounding must not go
    // through one.
    const Case cases[] = {{10.5, 10}, {11.5, 12}, {-2.5, -2}, {2.4, 2}, {1e20 + 0.5, 1e20}};
    for (const Case& c : cases) {
        // Written directly to the field, which posts nothing and makes the reported change equal
        // to the value set.
        wallet().gold = 0.0;
        BusLog log{SendType::GoldChange};
        wallet().SetGold(c.value);
        EXPECT_EQ(wallet().Gold(), c.stored) << c.value;
        ASSERT_EQ(log.Count(SendType::GoldChange), 1u);
        EXPECT_EQ(log.Of(SendType::GoldChange)[0].Get<double>(0), c.value);
        EXPECT_EQ(log.Of(SendType::GoldChange)[0].Get<double>(1), c.stored);
    }
}

TEST_F(CurrencyMgrTest, EveryChangeIsSavedAndReadBackAfterARestart) {
    wallet().Init();
    wallet().SetGold(1234567.0);
    wallet().SetDiamond(42.5);  // rounds to 42
    EXPECT_EQ(engine::Prefs::GetString("Gold"), "1234567");
    EXPECT_EQ(engine::Prefs::GetString("Diamond"), "42");
    ResetModel();
    // Fetched anew through Instance(), since the values must come from the store and not from the
    // wallet used above.
    CurrencyMgr::Instance().Init();
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 1234567.0);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 42.0);
}

TEST_F(CurrencyMgrTest, FreshInstallAndDamagedTextsReadZeroWithoutPosting) {
    BusLog log{SendType::GoldChange, SendType::DiamondChange};
    wallet().Init();
    EXPECT_EQ(wallet().Gold(), 0.0);
    EXPECT_EQ(wallet().Diamond(), 0.0);
    // The leading 12 must not be taken as the amount, and "NaN" must not be accepted as a number.
    // Both read as 0.
    engine::Prefs::SetString("Gold", "12,5 cash");
    engine::Prefs::SetString("Diamond", "NaN");
    engine::LogCapture capture;
    wallet().Init();
    EXPECT_EQ(wallet().Gold(), 0.0);
    EXPECT_EQ(wallet().Diamond(), 0.0);
    EXPECT_TRUE(capture.Contains("Gold"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CurrencyMgrTest, InitReadsTheStoredValueWithoutRounding) {
    engine::Prefs::SetString("Gold", "10.75");
    wallet().Init();
    // Rounding belongs to the setters, so a stored fraction stays until the next change.
    EXPECT_EQ(wallet().Gold(), 10.75);
}

TEST_F(CurrencyMgrTest, AddCoinReportsEarnAndSpendAfterTheGoldChange) {
    wallet().SetGold(1000.0);
    BusLog log{SendType::GoldChange, SendType::MissionValueAdd};
    wallet().AddCoin(-250.0);
    EXPECT_EQ(wallet().Gold(), 750.0);
    ASSERT_EQ(log.Types(),
              (std::vector<SendType>{SendType::GoldChange, SendType::MissionValueAdd}));
    const BoxArray gold = log.Of(SendType::GoldChange)[0];
    EXPECT_EQ(gold.Get<double>(0), -250.0);
    EXPECT_EQ(gold.Get<double>(1), 750.0);
    const BoxArray spend = log.Of(SendType::MissionValueAdd)[0];
    EXPECT_EQ(spend.Get<MissionType>(0), MissionType::Spend);
    // The sign is dropped: Spend carries a positive amount, while GoldChange keeps -250.
    EXPECT_EQ(spend.Get<double>(1), 250.0);
    EXPECT_EQ(spend.Get<int>(2), 0);

    // Without this, the lookup below would find the earlier Spend message first.
    log.Clear();
    // 750 + 99.5 is 849.5, a tie that is stored as 850. The stored balance therefore grows by 100
    // while the missions are told 99.5.
    wallet().AddCoin(99.5);
    const BoxArray earn = log.Of(SendType::MissionValueAdd).at(0);
    EXPECT_EQ(earn.Get<MissionType>(0), MissionType::Earn);
    EXPECT_EQ(earn.Get<double>(1), 99.5);  // the amount as given, not the rounded change
}

TEST_F(CurrencyMgrTest, AddCoinOfZeroPostsOnlyTheGoldChange) {
    wallet().SetGold(500.0);
    BusLog log{SendType::GoldChange, SendType::MissionValueAdd};
    wallet().AddCoin(0.0);
    // Zero is neither earned nor spent, but the gold message is still posted with a change of 0.
    ASSERT_EQ(log.Types(), std::vector<SendType>{SendType::GoldChange});
    EXPECT_EQ(log.Of(SendType::GoldChange)[0].Get<double>(0), 0.0);
    EXPECT_EQ(log.Of(SendType::GoldChange)[0].Get<double>(1), 500.0);
}

TEST_F(CurrencyMgrTest, AddDiamondPostsDiamondChangeAndNoMissionMessage) {
    wallet().SetDiamond(10.0);
    BusLog log{SendType::DiamondChange, SendType::MissionValueAdd, SendType::GoldChange};
    wallet().AddDiamond(-5.0);
    EXPECT_EQ(wallet().Diamond(), 5.0);
    ASSERT_EQ(log.Types(), std::vector<SendType>{SendType::DiamondChange});
    // Unlike GoldChange this message carries no values, so a listener has to read Diamond()
    // itself.
    EXPECT_TRUE(log.Of(SendType::DiamondChange)[0].empty());
}

TEST_F(CurrencyMgrTest, NothingRefusesANegativeBalance) {
    // AddCoin does not check the balance, so a caller must find out beforehand whether the player
    // can pay.
    wallet().AddCoin(-30.0);
    EXPECT_EQ(wallet().Gold(), -30.0);
}

// An amount past the double range would be saved as "Infinity", which the wallet reads back as
// 0: the balance stops at the largest amount instead, and that survives a restart.
TEST_F(CurrencyMgrTest, BalancePastTheDoubleRangeStopsAtTheLargestAmountAndSurvivesARestart) {
    const double max = std::numeric_limits<double>::max();
    wallet().SetGold(max);
    // The sum overflows to infinity, which is then capped.
    wallet().AddCoin(max);
    EXPECT_EQ(wallet().Gold(), max);
    wallet().SetDiamond(std::numeric_limits<double>::infinity());
    EXPECT_EQ(wallet().Diamond(), max);
    CurrencyMgr::ResetForTests();
    CurrencyMgr::Instance().Init();
    // Exact equality: the saved text needs enough digits to give back the very same double.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), max);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), max);
}

TEST_F(CurrencyMgrTest, NaNChangeIsRefusedAndTheBalanceKept) {
    wallet().SetGold(500.0);
    engine::LogCapture captured;
    // Any sum with NaN is NaN, so once stored it could never be paid off. The change is refused
    // before the balance or the saved text is touched.
    wallet().AddCoin(std::nan(""));
    EXPECT_EQ(wallet().Gold(), 500.0);
    EXPECT_TRUE(captured.Contains(engine::LogLevel::Error, "Gold: refused a change to NaN"));
    EXPECT_EQ(engine::Prefs::GetString("Gold"), "500");
}

}  // namespace
