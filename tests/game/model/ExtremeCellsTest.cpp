// Table cells at the ends of the int range, and negative prices: no arithmetic wraps (the
// sanitizer build checks signed overflow), no price or cost goes below 0, no upgrade pays the
// player.

#include <cmath>
#include <limits>

#include "ModelTestEnv.h"
#include "engine/prefs/Prefs.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/model/ShopMgr.h"
#include "game/model/SpinMgr.h"
#include "game/refdata/EconomyBounds.h"

namespace {

// Runs one test that writes four small tables with int-limit and negative cells, loads them,
// starts the model on top and then asks each manager for the values it derives from them. The
// order matters: tables are written before LoadTables, and the diamond balance is saved before
// StartModel. CEO hires, spins and the shop purchase then share that one started model.
constexpr int kMax = std::numeric_limits<int>::max();

class ExtremeCellsTest : public ModelTest {};

TEST_F(ExtremeCellsTest, CellsOfTheIntMaximumNeitherWrapNorTurnPricesNegative) {
    TestAssets assets;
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
    engine::Prefs::SetString("Diamond", "1000000");
    StartModel();

    for (int id : {1, 2, 3}) {
        FloorInfo& floor = Floor(id);
        for (double price : {floor.GetUnlockCost(), floor.GetUpgradeCost()}) {
            EXPECT_GE(price, 0.0) << "floor " << id;
            EXPECT_FALSE(std::isnan(price)) << "floor " << id;
        }
    }
    // The unlock price takes the GrindRate of the floor before, here 2147483647 from floor 1.
    // Adding 1 gives 2147483648, so the price is 2 x 10^3 x 2147483648, about 4.3e12; in int the
    // sum would wrap to a negative rate.
    EXPECT_GT(Floor(2).GetUnlockCost(), 1e9) << "GrindRate + 1 of the int maximum, in double";
    EXPECT_EQ(Floor(3).GetUpgradeCost(), 0.0) << "a negative GrindRate is no price, not a payment";

    CEOMgr& ceos = CEOMgr::Instance();
    for (int i = 0; i < 4; ++i) {
        ceos.RandomHire();  // weights that sum beyond the int range
    }
    EXPECT_EQ(ceos.GetInfo(1)->GetCost(), static_cast<double>(kMax));
    EXPECT_GE(ceos.GetInfo(2)->GetCost(), 0.0);

    SpinMgr& spin = SpinMgr::Instance();
    // Two rows of 2147483647 make 4294967294; the LL suffix keeps the expected value itself from
    // overflowing.
    EXPECT_EQ(spin.totalProbability, 2LL * kMax) << "negative weights count as 0";
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        // A fixed seed per round makes the draws repeatable, and row 3, with its negative weight,
        // must not come up in them.
        engine::Random::InitState(seed);
        const int index = spin.GetSpinIndex();
        EXPECT_TRUE(index == 1 || index == 2) << index;
    }

    CurrencyMgr& wallet = CurrencyMgr::Instance();
    // Read after the hires, so the comparison covers UnLock alone.
    const double diamonds = wallet.Diamond();
    ShopItemInfo* item = ShopMgr::Instance().GetItem(1);
    ASSERT_NE(item, nullptr);
    item->UnLock();
    EXPECT_EQ(wallet.Diamond(), diamonds) << "a negative price pays nothing out";

    const EconomyBounds bounds = EconomyBounds::Compute();
    EXPECT_GE(bounds.maxUnlockCost, 0.0);
}

}  // namespace
