// Table cells at the ends of the int range, and negative prices: no arithmetic wraps (the
// sanitizer build checks signed overflow), no price or cost goes below 0, no upgrade pays the
// player.

#include <cmath>
#include <functional>
#include <limits>

#include "ModelTestEnv.h"
#include "engine/prefs/Prefs.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/model/MissionMgr.h"
#include "game/model/ShopMgr.h"
#include "game/model/SignMgr.h"
#include "game/model/SpinMgr.h"
#include "game/refdata/EconomyBounds.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

// The fixture adds nothing, not even loaded tables: each test first writes its own damaged tables,
// then calls LoadTables, and only after that StartModel.
class ExtremeCellsTest : public ModelTest {};

TEST_F(ExtremeCellsTest, CellsOfTheIntMaximumNeitherWrapNorTurnPricesNegative) {
    TestAssets assets;
    // The three GrindRate cells cover the int maximum, the int minimum and a small negative
    // number. A negation or an addition of 1 done in int would overflow on one of the first two.
    assets.WriteTable("floor",
                      "FloorID\tFactory\tGrindRate\tUnlockTime\tProductType\tProductID\n"
                      "1\t1\t2147483647\t0\tFish\t1\n"
                      "2\t1\t-2147483648\t2147483647\tFish\t1\n"
                      "3\t1\t-5\t0\tFish\t1\n");
    assets.WriteTable("ceo",
                      "Index\tName\tSkills\tProbability\tCost\tIcon\tDesc\n"
                      "1\tA\t1\t2147483647\t2147483647\tceo_1\ta\n"
                      "2\tB\t1\t2147483647\t-2147483648\tceo_1\tb\n"
                      "3\tC\t1\t-7\t5\tceo_1\tc\n");
    assets.WriteTable("spin",
                      "Index\tRewardType\tValue\tProbability\n"
                      "1\tCoin\t2147483647\t2147483647\n2\tDiamond\t-2147483648\t2147483647\n"
                      "3\tItem\t0\t-2147483648\n");
    assets.WriteTable("shop",
                      "ItemId\tUnLockType\tItemType\tParam\tValue\tDesc\n"
                      "1\tDiamond\tTimeWarp\t-2147483648\t2147483647\tfree?\n");
    LoadTables();
    // Stored before StartModel, because the model reads its saved amounts when it starts.
    engine::Prefs::SetString("Diamond", "1000000");
    StartModel();

    for (int id : {1, 2, 3}) {
        FloorInfo& floor = Floor(id);
        for (double price : {floor.GetUnlockCost(), floor.GetUpgradeCost()}) {
            EXPECT_GE(price, 0.0) << "floor " << id;
            EXPECT_FALSE(std::isnan(price)) << "floor " << id;
        }
    }
    // Row 2 has the int minimum as its own GrindRate, so the maximum meant here is the one in row
    // 1. In int, 2147483647 + 1 would overflow; in double it is 2147483648, well above the limit
    // tested.
    EXPECT_GT(Floor(2).GetUnlockCost(), 1e9) << "GrindRate + 1 of the int maximum, in double";
    EXPECT_EQ(Floor(3).GetUpgradeCost(), 0.0) << "a negative GrindRate is no price, not a payment";

    CEOMgr& ceos = CEOMgr::Instance();
    // The two positive weights sum to 4294967294, about twice what an int holds, so the draw needs
    // a wider total.
    for (int i = 0; i < 4; ++i) {
        ceos.RandomHire();  // weights that sum beyond the int range
    }
    EXPECT_EQ(ceos.GetInfo(1)->GetCost(), static_cast<double>(kMax));
    EXPECT_GE(ceos.GetInfo(2)->GetCost(), 0.0);

    SpinMgr& spin = SpinMgr::Instance();
    // The LL suffix makes the product 64 bits wide; 2 * kMax in int would itself overflow. Row 3
    // has the int minimum as its weight and adds nothing, which leaves 2147483647 twice, or
    // 4294967294.
    EXPECT_EQ(spin.totalProbability, 2LL * kMax) << "negative weights count as 0";
    // Fixed seeds make each draw repeatable. Index 3 must not come up, since its negative weight
    // counts as 0, and an index outside the table would show a wrapped total.
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random::InitState(seed);
        const int index = spin.GetSpinIndex();
        EXPECT_TRUE(index == 1 || index == 2) << index;
    }

    CurrencyMgr& wallet = CurrencyMgr::Instance();
    // Read again here instead of assuming the stored 1000000, since the hires and the spins come
    // in between.
    const double diamonds = wallet.Diamond();
    ShopItemInfo* item = ShopMgr::Instance().GetItem(1);
    ASSERT_NE(item, nullptr);
    // The price is the Param cell, -2147483648. Simply subtracting it from the balance would add
    // over two billion diamonds.
    item->UnLock();
    EXPECT_EQ(wallet.Diamond(), diamonds) << "a negative price pays nothing out";

    const EconomyBounds bounds = EconomyBounds::Compute();
    EXPECT_GE(bounds.maxUnlockCost, 0.0);
}

// A damaged table's negative rewards never take from the wallet: where each is paid it is
// refused with one error line naming the table, the row and the column, and the rest of the
// game goes on.
TEST_F(ExtremeCellsTest, NegativeRewardsPayNothingAndNameTheirTableRowAndColumn) {
    TestAssets assets;
    assets.WriteTable("spin",
                      "Index\tRewardType\tValue\tProbability\n"
                      "1\tDiamond\t-1000000\t10\n2\tCoin\t-300\t10\n");
    assets.WriteTable("mission",
                      "MissionId\tMissionType\tMissionMethod\tFactorId\tCondition\tDesc\t"
                      "RewardType\tRewardValue\n"
                      "1\tReachFloor\tSingle\t1\t3\tfloor {1} in {0}\tDiamond\t-5000\n");
    assets.WriteTable("sign", "Day\tRewardType\tRewardNum\n1\tCoin\t-2000\n");
    assets.WriteTable("shop",
                      "ItemId\tUnLockType\tItemType\tParam\tValue\tDesc\n"
                      "1\tNone\tTimeWarp\t0\t-1800\twarp\n");
    LoadTables(true);
    engine::Prefs::SetString("Gold", "1000");
    engine::Prefs::SetString("Diamond", "50");
    // Meets the Condition of 3 in the mission row for factory 1, so that completing the mission
    // gets as far as its reward.
    engine::Prefs::SetString("ReachFloor_1", "3");
    StartModel();
    SetFloorLv(1, 1);  // an income, so that the cash rewards are not zero
    CurrencyMgr& wallet = CurrencyMgr::Instance();

    struct Paid {
        const char* what;
        std::function<void()> pay;
        const char* said;
    };
    // Cash rewards given as a time are multiplied by the income of 10 per second before the check:
    // -300 becomes -3000 for the spin, and -1800 becomes -18000 for the time warp. The error line
    // quotes the amount after that step, not the cell.
    const Paid cases[] = {
        {"spin diamonds", [] { SpinMgr::Instance().infoList[0]->GetReward(); },
         "spin table, row 1, column Value: a reward of -1000000 is below 0; nothing is paid"},
        {"spin cash", [] { SpinMgr::Instance().infoList[1]->GetReward(); },
         "spin table, row 2, column Value: a reward of -3000"},
        {"mission", [] { MissionMgr::Instance().curMissionList[0]->CompleteMission(); },
         "mission table, row 1, column RewardValue: a reward of -5000"},
        {"sign-in", [] { SignMgr::Instance().TrySign(1); },
         "sign table, row 1, column RewardNum: a reward of -2000"},
        {"time warp", [] { ShopMgr::Instance().GetItem(1)->UnLock(); },
         "shop table, row 1, column Value: a reward of -18000"},
    };
    for (const Paid& c : cases) {
        // A new capture for each case keeps the count of one error line to that reward alone. The
        // wallet is also compared after each case, so a wrong payment is tied to the reward that
        // made it.
        engine::LogCapture log;
        c.pay();
        EXPECT_EQ(wallet.Gold(), 1000.0) << c.what;
        EXPECT_EQ(wallet.Diamond(), 50.0) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.said)) << c.what;
    }
    // The stored text must be as it was too: a refused reward may not reach the save even if the
    // balance in memory looks right.
    EXPECT_EQ(engine::Prefs::GetString("Gold"), "1000");
    EXPECT_EQ(engine::Prefs::GetString("Diamond"), "50");
}

}  // namespace
