// Floor values: steps, speed, gain, prices, build times and the income per second.

#include <cmath>

#include "ModelTestEnv.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/refdata/RefWorld.h"

namespace {

// Checks the numbers a floor derives from its table row, its level, the CEO bonuses and the
// current world. Speed, gain and build time are stored in the floor and refreshed when a level
// changes or a CEOUpgrade message arrives, while prices and income per second are worked out when
// asked for. Expected values are written out as formulas, with bonuses in float and the rest in
// double, so that they round as the model does.
class FloorFormulaTest : public ModelTest {
protected:
    // Starts the model right away, since these tests change levels and bonuses afterwards instead
    // of preparing saves.
    void SetUp() override {
        ModelTest::SetUp();
        LoadTables();
        StartModel();
    }
    // Hires CEO `index` at `lv` and lets everybody refresh, as a level-up does.
    static void SetCEOLv(int index, int lv) {
        // The level has to be set before the message goes out, because floors read it while they
        // refresh their stored values.
        CEOMgr::Instance().GetInfo(index)->SetLv(lv);
        Send::SendMsg(SendType::CEOUpgrade);
    }
};

// Needs no fixture: GetStepLv works without loaded tables or a started model.
TEST(FloorStepTest, StepLevelsFollowTheStepList) {
    struct Case {
        int lv, step, preLv, nextLv;
    };
    // Steps begin at levels 1, 5, 10, 15 and 25. Level 14 is in step 3, which runs from 10 to 15.
    // From 25 on both bounds are 25, so a caller that divides by their difference has to handle
    // the top step separately.
    const Case cases[] = {{0, 0, 0, 1},    {1, 1, 1, 5},    {4, 1, 1, 5},    {5, 2, 5, 10},
                          {9, 2, 5, 10},   {10, 3, 10, 15}, {14, 3, 10, 15}, {15, 4, 15, 25},
                          {24, 4, 15, 25}, {25, 5, 25, 25}, {30, 5, 25, 25}};
    for (const Case& c : cases) {
        // -1 is no valid bound, so an output the call failed to set would show up.
        int preLv = -1;
        int nextLv = -1;
        EXPECT_EQ(FactoryMgr::GetStepLv(c.lv, preLv, nextLv), c.step) << c.lv;
        EXPECT_EQ(preLv, c.preLv) << c.lv;
        EXPECT_EQ(nextLv, c.nextLv) << c.lv;
    }
}

TEST_F(FloorFormulaTest, ConstructionSetsTheBalancingDefaults) {
    const FloorInfo& floor = Floor(1);
    EXPECT_EQ(floor.Lv(), 0);
    EXPECT_FLOAT_EQ(floor.distance, 2.0f);
    EXPECT_FLOAT_EQ(floor.speed, 0.55f);
    // One entry for each of the twelve taps that can count at the same time.
    EXPECT_EQ(floor.accList.size(), 12u);
    EXPECT_TRUE(floor.productList.empty());
    EXPECT_EQ(floor.gain, 0.0);
    EXPECT_EQ(floor.curStepLv, 0);
}

TEST_F(FloorFormulaTest, SpeedAndProductTimeComeFromTheSpeedTable) {
    SetFloorLv(1, 1);
    EXPECT_FLOAT_EQ(Floor(1).speed, 1.0f);
    EXPECT_FLOAT_EQ(Floor(1).productTime, 2.0f);
    SetFloorLv(1, 25);
    EXPECT_FLOAT_EQ(Floor(1).speed, 3.01f);
    // Product time is distance over speed: 2 / 3.01, about 0.66 s.
    EXPECT_FLOAT_EQ(Floor(1).productTime, 2.0f / 3.01f);
    EXPECT_EQ(Floor(1).curStepLv, 5);
}

TEST_F(FloorFormulaTest, ALevelWithoutSpeedRowUsesTheBaseSpeedAndSaysSo) {
    engine::LogCapture log;
    SetFloorLv(1, 26);
    EXPECT_FLOAT_EQ(Floor(1).speed, 0.55f);
    // About 3.6 s, slower than level 1; the fallback keeps the divisor above 0.
    EXPECT_FLOAT_EQ(Floor(1).productTime, 2.0f / 0.55f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "error RefProduceSpeed key:26"));
}

TEST_F(FloorFormulaTest, GainGrowsTenfoldPerFloorAndWithTheProfitsBonus) {
    SetFloorLv(1, 1);
    EXPECT_EQ(Floor(1).gain, 20.0);  // 1 x 10 x 1 x 2
    SetFloorLv(3, 2);
    // Two floors up the scale is 10^2, so a product brings 100 x 17 x 2 = 3400.
    EXPECT_EQ(Floor(3).gain, 100.0 * 17 * 2);
    SetCEOLv(1, 3);  // Profits +0.05 per level
    // EXPECT_EQ allows no rounding difference, so the bonus is summed in float first and widened
    // afterwards, as in the model.
    EXPECT_EQ(Floor(1).gain, 10.0 * static_cast<double>(1.0f + 0.05f * 3.0f) * 2.0);
    EXPECT_EQ(Floor(2).gain, 0.0);  // locked
}

TEST_F(FloorFormulaTest, UnlockPriceUsesThePreviousFloorsGrindRate) {
    struct Case {
        int floorId;
        int worldId;
        double price;
    };
    // The price is 2 x 10^(id + 1) x (GrindRate of the floor before + 1), so floor 2 costs 2 x
    // 1000 x 3 = 6000. Numbering runs on across factories, which makes floor 10 the one before
    // floor 11. Floor 61 appears twice because the current world decides whether it is free.
    const Case cases[] = {
        {1, 101, 0.0},                    // the game's first floor
        {2, 101, 2.0 * 1e3 * (2 + 1)},    // floor 1 has GrindRate 2
        {11, 101, 2.0 * 1e12 * (4 + 1)},  // first floor of factory 2: floor 10 has GrindRate 4
        {61, 102, 0.0},                   // the first floor of world 102's first factory
        {61, 101, 2.0 * std::pow(10.0, 62) * (4 + 1)},
    };
    for (const Case& c : cases) {
        FactoryMgr::Instance().SetCurWorldID(c.worldId);
        // The free-floor rule reads refWorld, so the row is set together with the id.
        FactoryMgr::refWorld = RefWorld::GetRef(c.worldId);
        EXPECT_EQ(Floor(c.floorId).GetUnlockCost(), c.price) << c.floorId << " in " << c.worldId;
    }
}

TEST_F(FloorFormulaTest, UnlockOfTheFirstFloorOfTheFirstWorldIsFreeByTheWorldRuleToo) {
    FactoryMgr::refWorld = nullptr;  // no world row: only floor 1 is free
    EXPECT_EQ(Floor(1).GetUnlockCost(), 0.0);
    EXPECT_GT(Floor(61).GetUnlockCost(), 0.0);
}

TEST_F(FloorFormulaTest, UpgradePriceUsesTheBonusOfTheFloorsHalf) {
    SetCEOLv(4, 1);  // UpgradePrice1 -0.04: places 1-5
    SetCEOLv(5, 2);  // UpgradePrice2 -0.04 per level: places 6-10
    struct Case {
        int floorId, lv;
        double price;
    };
    // The price is 10^id x 4 x GrindRate x level, less the bonus: floor 1 at level 1 costs 80 x
    // 0.96 = 76.8. The half follows from the place within the factory, so floor 20 is place 10 of
    // factory 2 and gets the second bonus.
    const Case cases[] = {
        {1, 1, 10.0 * 4 * 2 * 1 * static_cast<double>(1.0f - 0.04f)},
        {5, 3, 1e5 * 4 * 3 * 3 * static_cast<double>(1.0f - 0.04f)},
        {6, 2, 1e6 * 4 * 3 * 2 * static_cast<double>(1.0f - 0.04f * 2.0f)},
        {20, 24, 1e20 * 4 * 4 * 24 * static_cast<double>(1.0f - 0.04f * 2.0f)},
    };
    for (const Case& c : cases) {
        SetFloorLv(c.floorId, c.lv);
        EXPECT_DOUBLE_EQ(Floor(c.floorId).GetUpgradeCost(), c.price) << c.floorId;
    }
}

TEST_F(FloorFormulaTest, BuildTimeUsesFactorTimeForFirstFloorsAndFloorTimeForTheRest) {
    SetCEOLv(6, 1);  // FactorTime -0.1
    SetCEOLv(2, 3);  // FloorTime -0.05 per level
    // 0.9 and not 0.85: a first floor takes the FactorTime bonus alone, although both are active.
    EXPECT_FLOAT_EQ(Floor(11).unlockTime, 1.0f * (1.0f - 0.1f));
    EXPECT_FLOAT_EQ(Floor(13).unlockTime, 1.0f * (1.0f - 0.15f));
    EXPECT_FLOAT_EQ(Floor(9).unlockTime, 3.0f * (1.0f - 0.15f));
    EXPECT_FLOAT_EQ(Floor(2).unlockTime, 0.0f);
}

TEST_F(FloorFormulaTest, SkipPriceIsFiveDiamondsPerWholeRemainingMinutePlusFive) {
    FloorInfo& floor = Floor(13);
    // Set by hand, in minutes, so that neither the table nor a bonus affects the figures below.
    floor.unlockTime = 10.0f;
    EXPECT_EQ(floor.GetUnlockTimeProgress(), 0.0f);
    floor.SetStartUnlockTime(Now() - 150);  // a quarter of 10 minutes
    EXPECT_FLOAT_EQ(floor.GetUnlockTimeProgress(), 0.25f);
    EXPECT_EQ(floor.GetSkipCost(), 40.0);  // 7.5 minutes left: 7 x 5 + 5
    AdvanceClock(600);
    EXPECT_EQ(floor.GetUnlockTimeProgress(), 1.0f);
    // 750 s have passed on a 600 s build. Progress is capped at 1 and no minutes remain, which
    // leaves the fixed 5.
    EXPECT_EQ(floor.GetSkipCost(), 5.0);
    CurrencyMgr::Instance().SetDiamond(4.0);
    EXPECT_FALSE(floor.CanSkipUnlockTime());
    CurrencyMgr::Instance().SetDiamond(5.0);
    EXPECT_TRUE(floor.CanSkipUnlockTime());
}

TEST_F(FloorFormulaTest, BuildProgressStaysWithinZeroAndOne) {
    FloorInfo& floor = Floor(13);
    floor.SetStartUnlockTime(Now() + 3600);  // the clock was set back
    EXPECT_EQ(floor.GetUnlockTimeProgress(), 0.0f);
    floor.unlockTime = 0.0f;  // a bonus took the whole build time away
    // Zero build time counts as finished even though the start still lies in the future; dividing
    // by it would give no usable progress.
    EXPECT_EQ(floor.GetUnlockTimeProgress(), 1.0f);
}

TEST_F(FloorFormulaTest, IncomePerSecondCountsTapsAndTheSpeedBoost) {
    SetFloorLv(1, 1);
    FloorInfo& floor = Floor(1);
    EXPECT_DOUBLE_EQ(floor.GetSecondIncome(), 10.0);  // 20 cash per 2 s
    for (int i = 0; i < 6; ++i) {
        floor.Acc();
    }
    EXPECT_DOUBLE_EQ(floor.GetSecondIncome(), 10.0 * static_cast<double>(1.0f + 6.0f / 12.0f));
    Send::SendMsg(SendType::OpenBoost);
    // Six of twelve taps give a factor of 1.5 and the boost 3, so 10 becomes 45. The boost shows
    // at once here, unlike in the cached total of FactoryMgr.
    EXPECT_DOUBLE_EQ(floor.GetSecondIncome(),
                     3.0 * 10.0 * static_cast<double>(1.0f + 6.0f / 12.0f));
    EXPECT_EQ(Floor(2).GetSecondIncome(), 0.0);  // locked
}

TEST_F(FloorFormulaTest, AffordabilityAndTheTopLevel) {
    SetFloorLv(1, 24);
    FloorInfo& floor = Floor(1);
    // Exactly the price is enough; one less is not.
    CurrencyMgr::Instance().SetGold(floor.GetUpgradeCost());
    EXPECT_TRUE(floor.CanUpgrade());
    CurrencyMgr::Instance().SetGold(floor.GetUpgradeCost() - 1.0);
    EXPECT_FALSE(floor.CanUpgrade());
    EXPECT_FALSE(floor.IsMax());
    SetFloorLv(1, 25);
    EXPECT_TRUE(floor.IsMax());
    CurrencyMgr::Instance().SetGold(1e9);
    EXPECT_TRUE(floor.CanUpgrade());  // the floor panel refuses the 26th level, not this
    EXPECT_FALSE(Floor(2).CanUnlock() && CurrencyMgr::Instance().Gold() < 6000.0);
    CurrencyMgr::Instance().SetGold(5999.0);
    EXPECT_FALSE(Floor(2).CanUnlock());
    CurrencyMgr::Instance().SetGold(6000.0);
    EXPECT_TRUE(Floor(2).CanUnlock());
}

// Loads nothing in advance, so the test can write its own floor table first.
class FloorTableTest : public ModelTest {};

TEST_F(FloorTableTest, AMissingPreviousFloorMakesTheUnlockFree) {
    TestAssets assets;
    assets.WriteTable("floor",
                      "FloorID\tFactory\tGrindRate\tUnlockTime\tProductType\tProductID\n"
                      "1\t1\t2\t0\tFish\t1\n2\t1\t2\t0\tFish\t2\n4\t1\t3\t1\tFish\t4\n");
    LoadTables();
    StartModel();
    // Capturing starts after start-up, so the error line must come from the price lookup itself.
    engine::LogCapture log;
    // Floor 4 looks for the GrindRate of floor 3, which has no row, and the price becomes 0.
    EXPECT_EQ(Floor(4).GetUnlockCost(), 0.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "error RefFloor key:3"));
}

}  // namespace
