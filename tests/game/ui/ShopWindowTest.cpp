// The shop: two groups of cards from the shop table, time-warp titles that follow the income,
// buying through the cards' buttons (pay, refresh, fly coins) and the refusal without diamonds.

#include <gtest/gtest.h>

#include "PlayWindowTestEnv.h"
#include "engine/gui/RectTransform.h"
#include "game/framework/AcNumMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/ShopMgr.h"
#include "game/refdata/RefShop.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/WindowMgr.h"

namespace {

// Prefixes of the card paths; the row's ItemId is appended, so row 1 is found at
// ".../plane/Item_1".
constexpr const char* kWarps = "Root/Scroll/groups/TimeWarp/plane/Item_";
constexpr const char* kBoosts = "Root/Scroll/groups/Boost/plane/Item_";

class ShopWindowTest : public PlayWindowTestEnv {
protected:
    void OpenShop() {
        WindowMgr::Instance().OpenWindow("ShopWindow");
        Seconds(0.5f);
    }
    // Dereferences the lookup without a null check, so pass only ids that the shop table holds.
    // Expected values come from the row itself, which keeps most checks valid when the table's
    // numbers change.
    static const RefShop& Row(int itemId) { return *ShopMgr::Instance().GetItem(itemId)->refShop; }
};

TEST_F(ShopWindowTest, EveryRowHasACardAndWarpTitlesFollowTheIncome) {
    // Created before the shop opens, because ShowTopClose is posted while it opens.
    BusLog log{SendType::ShowTopClose};
    OpenShop();
    for (ItemType kind : {ItemType::TimeWarp, ItemType::Boost}) {
        for (const ShopItemInfo* item : ShopMgr::Instance().GetTypeList(kind)) {
            const std::string card = std::string(kind == ItemType::TimeWarp ? kWarps : kBoosts) +
                                     std::to_string(item->refShop->ItemId);
            EXPECT_TRUE(Shown("ShopWindow", card)) << card;
        }
    }
    // no income yet: the warp pays the formatter's 0
    EXPECT_EQ(TextAt("ShopWindow", std::string(kWarps) + "1/BG/txtCount"), AcNumMgr::ACNum(0.0));
    EXPECT_EQ(TextAt("ShopWindow", std::string(kWarps) + "1/BG/bg/txtMul"), Row(1).Desc);
    EXPECT_EQ(TextAt("ShopWindow", std::string(kBoosts) + "8/BG/bg/txtMul"), "x10");
    EXPECT_EQ(TextAt("ShopWindow", std::string(kBoosts) + "8/BG/btnBuy/txtCount"), "15");
    // the top bar lends its close button to the shop
    ASSERT_EQ(log.Count(SendType::ShowTopClose), 1u);
    EXPECT_EQ(log.Of(SendType::ShowTopClose)[0].Get<std::string>(0), "ShopWindow");

    // The income changes while the shop is open, but the title is read only after a close and a
    // reopen. The expected amount is income per second times the row's Value.
    FactoryMgr::Instance().secondIncome = 10.0;
    WindowMgr::Instance().CloseWindow("ShopWindow");
    Seconds(0.5f);
    OpenShop();
    EXPECT_EQ(TextAt("ShopWindow", std::string(kWarps) + "1/BG/txtCount"),
              AcNumMgr::ACNum(10.0 * Row(1).Value));
}

TEST_F(ShopWindowTest, BuyingAWarpPaysRefreshesAndFliesCoins) {
    FactoryMgr::Instance().secondIncome = 10.0;
    // Exactly the price in the row's Param, so the first purchase leaves 0 diamonds and the second
    // press has to be refused.
    CurrencyMgr::Instance().SetDiamond(Row(1).Param);
    OpenShop();
    // Started after the opening, so the count covers only what the presses post.
    BusLog log{SendType::UnLockItemSuccess};
    Press("ShopWindow", std::string(kWarps) + "1/BG/btnBuy");
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 10.0 * Row(1).Value);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0);
    EXPECT_EQ(log.Count(SendType::UnLockItemSuccess), 1u);
    ASSERT_EQ(flyCoins.size(), 1u);
    EXPECT_EQ(flyCoins[0].currency, CurrencyType::Cash);
    EXPECT_EQ(flyCoins[0].count, 20);

    // nothing left: the tip, and nothing changes
    Press("ShopWindow", std::string(kWarps) + "1/BG/btnBuy");
    // The counts checked below are running totals: still one unlock message and one coin flight
    // means the refused press added neither.
    EXPECT_EQ(Tip(), "Not much diamonds");
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 10.0 * Row(1).Value);
    EXPECT_EQ(log.Count(SendType::UnLockItemSuccess), 1u);
    EXPECT_EQ(flyCoins.size(), 1u);
}

TEST_F(ShopWindowTest, ReopeningScrollsBackToTheTop) {
    OpenShop();
    // An ASSERT, since the later check for a return to the top proves nothing unless the list has
    // really moved.
    ASSERT_TRUE(ShopWindow::Instance()->ScrollToItem(13));
    auto* groups = Find<engine::RectTransform>("ShopWindow", "Root/Scroll/groups");
    ASSERT_NE(groups, nullptr);
    EXPECT_GT(groups->anchoredPosition().y, 0.0f);
    WindowMgr::Instance().CloseWindow("ShopWindow");
    Seconds(0.5f);
    OpenShop();
    // The pointer taken before the close is still good: WindowMgr hides a closed window and reuses
    // the same object on the next open.
    EXPECT_NEAR(groups->anchoredPosition().y, 0.0f, 0.01f);
    // An id without a card is reported as false.
    EXPECT_FALSE(ShopWindow::Instance()->ScrollToItem(999));
}

}  // namespace
