// The offline offer (x2 for an advertisement, x3 for 50 diamonds, nothing on close) and the
// flying reward's offers (cash, auto-collect, speed boost), through their buttons.

#include <gtest/gtest.h>

#include "PlayWindowTestEnv.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/GameServices.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/FlyRewardWindow.h"
#include "game/ui/MaskItemView.h"
#include "game/ui/WindowMgr.h"

namespace {

class RewardWindowsTest : public PlayWindowTestEnv {
protected:
    // Goes through the service slot that InstallWindowServices and the model start-up leave in
    // place. The half second, 30 frames, gives the window time to finish opening before it is read
    // or pressed.
    void OpenOffline(std::int64_t seconds) {
        GameServices::Get().openOfflineWindow(seconds);
        Seconds(0.5f);
    }
};

TEST_F(RewardWindowsTest, OfflineOfferPaysTwiceForAnAdvertisement) {
    FactoryMgr::Instance().secondIncome = 10.0;
    OpenOffline(300);
    ASSERT_TRUE(IsOpen("OfflineWindow"));
    // 300 seconds at 10 a second make the basic offer of 3000. The advertisement pays double,
    // hence the 6000 below.
    EXPECT_EQ(TextAt("OfflineWindow", "Root/BG/missionsBg/txtCount"), AcNumMgr::ACNum(3000.0));
    EXPECT_EQ(TextAt("OfflineWindow", "Root/BG/btnDiamond/txtCount"), "50");
    // Checked before the press, so the event belongs to showing the button and not to using it.
    EXPECT_EQ(designEvents, std::vector<std::string>{"ad_Offline_BtnDisplay"});
    Press("OfflineWindow", "Root/BG/btnAD");
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 6000.0);
    EXPECT_EQ(rewardAds, 1);
    // An ASSERT, because the next line indexes the vector and must not run when it is empty.
    ASSERT_EQ(flyCoins.size(), 1u);
    EXPECT_EQ(flyCoins[0].count, 20);
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen("OfflineWindow"));
}

TEST_F(RewardWindowsTest, OfflineOfferForDiamondsNeedsFiftyAndCloseEndsIt) {
    FactoryMgr::Instance().secondIncome = 10.0;
    // One short of the price of 50, so the press must be refused: a tip, no gold, and the window
    // still open for the second try.
    CurrencyMgr::Instance().SetDiamond(49);
    OpenOffline(300);
    Press("OfflineWindow", "Root/BG/btnDiamond");
    EXPECT_EQ(Tip(), "Not much diamonds");
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);
    EXPECT_TRUE(IsOpen("OfflineWindow"));

    CurrencyMgr::Instance().SetDiamond(50);  // exactly the price
    Press("OfflineWindow", "Root/BG/btnDiamond");
    // Three times the basic 3000. The 50 diamonds are all spent, which leaves exactly 0.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 9000.0);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0.0);
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen("OfflineWindow"));

    // Gold still stands at 9000 from the purchase, so a payment on close would show as a larger
    // sum.
    OpenOffline(300);
    Press("OfflineWindow", "Root/BG/btnClose");
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen("OfflineWindow"));
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 9000.0) << "closing pays nothing more";
}

TEST_F(RewardWindowsTest, NoIncomeMeansNoOfflineWindow) {
    // secondIncome is left as the fresh model has it, unlike in the tests above; 300 seconds away
    // then earn nothing to offer.
    OpenOffline(300);
    EXPECT_FALSE(IsOpen("OfflineWindow"));
}

TEST_F(RewardWindowsTest, EachFlyingRewardShowsItsOneButtonAndPaysItsOwnWay) {
    struct Case {
        FlyRewardType type;
        const char* button;
        const char* event;
        SendType posted;  // none for cash
    };
    // The Coin row's TimeUpdate only fills the field: the cash branch below expects an empty log
    // and never compares it.
    const Case cases[] = {
        {FlyRewardType::Coin, "Root/BG/btnCollect", "ad_FlyCoin_BtnDisplay", SendType::TimeUpdate},
        {FlyRewardType::AutoCollect, "Root/BG/btnAutoCollect", "ad_FlyAutoCollect_BtnDisplay",
         SendType::OpenAutoCollect},
        {FlyRewardType::Boost, "Root/BG/btnBoost", "ad_FlyBoost_BtnDisplay", SendType::OpenBoost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The cases share one fixture, so gold and events are cleared each time round; otherwise
        // the 1234 of the Coin case would still be there when the timed rewards expect 0.
        CurrencyMgr::Instance().SetGold(0);
        designEvents.clear();
        // Declared inside the loop, so each case starts with an empty log. It listens only for the
        // two timed rewards' messages.
        BusLog log{SendType::OpenAutoCollect, SendType::OpenBoost};
        FlyRewardWindow::Instance()->OpenWindow(c.type, 1234.0);
        Seconds(0.5f);
        for (const char* other :
             {"Root/BG/btnCollect", "Root/BG/btnAutoCollect", "Root/BG/btnBoost"}) {
            // Both sides are booleans: the case's own button must be shown and the other two
            // hidden.
            EXPECT_EQ(Shown("FlyRewardWindow", other), std::string(other) == c.button) << other;
        }
        EXPECT_EQ(Shown("FlyRewardWindow", "Root/BG/BG/txtCount"), c.type == FlyRewardType::Coin);
        EXPECT_EQ(designEvents, std::vector<std::string>{c.event});
        // the scene behind is dimmed while the offer is open
        const MaskItemView* mask = FlyRewardWindow::Instance()->mask;
        ASSERT_NE(mask, nullptr);
        EXPECT_TRUE(mask->ItemGO()->activeInHierarchy());
        Press("FlyRewardWindow", c.button);
        if (c.type == FlyRewardType::Coin) {
            EXPECT_EQ(CurrencyMgr::Instance().Gold(), 1234.0);
            EXPECT_TRUE(log.Entries().empty());
        } else {
            EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0) << "a timed reward pays no cash";
            EXPECT_EQ(log.Types(), std::vector<SendType>{c.posted});
        }
        // The same window serves the next case, so it has to be fully closed before the loop opens
        // it again.
        Seconds(0.5f);
        EXPECT_FALSE(IsOpen("FlyRewardWindow"));
    }
}

}  // namespace
