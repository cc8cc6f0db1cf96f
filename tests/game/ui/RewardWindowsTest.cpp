// The offline offer (x2 for an advertisement, x3 for 50 diamonds, nothing on close) and the
// flying reward's offers (cash, auto-collect, speed boost), through their buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayWindowTestEnv.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/GameServices.h"
#include "game/model/BoostMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/ui/FlyRewardWindow.h"
#include "game/ui/MaskItemView.h"
#include "game/ui/OfflineWindow.h"
#include "game/ui/WindowMgr.h"

namespace {

// Plays absences and flying rewards against the real model and compares gold, diamonds and factory
// coin with the amounts the windows offer. An absence has a fixed order: note the date, move the
// test clock, then call OnPause(false), which pays the factories and opens the offer if anything
// was earned. Income comes from floor 1 at level 1. The flying reward window is opened directly
// with a type and an amount, and its result is read from the gold or from the messages a BusLog
// records. The away text is checked on its own, without a window.
class RewardWindowsTest : public PlayWindowTestEnv {
protected:
    void OpenOffline(std::int64_t seconds) {
        GameServices::Get().openOfflineWindow(seconds);
        Seconds(0.5f);
    }
};

// The window shows what the time away paid into the factories (a tenth of the income, for at
// most the capped time, the boosts still running included), the time away and the cap; its
// buttons pay twice or three times the amount shown.
TEST_F(RewardWindowsTest, OfflineOfferShowsWhatWasPaidAndPaysTwiceOrThriceThat) {
    struct Case {
        const char* name;
        std::int64_t away;   // seconds
        bool boostX2;        // an x2 boost with an hour left when the player left
        const char* button;  // under Root/BG
        int times;           // what the button pays, in shown amounts
        std::string text;    // the time away and the cap
    };
    // At 10 cash per second and a tenth of the income, 600 s are cut to 300 s and pay 300, so the
    // advertisement adds 600. 150 s pay 150 and the diamonds add 450. 90000 s are 25 hours, cut to
    // 300 s; the boost doubles the pay to 600 and the advertisement adds 1200.
    const Case cases[] = {
        {"capped, advertisement", 600, false, "btnAD", 2,
         "You were away 10 min\nEarned in 5 min (max 5 min)"},
        {"under the cap, diamonds", 150, false, "btnDiamond", 3,
         "You were away 2 min 30 s\nEarned in 2 min 30 s (max 5 min)"},
        {"a day away with a boost", 90000, true, "btnAD", 2,
         "You were away 1 d 1 h\nEarned in 5 min (max 5 min)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFloorLv(1, 1);  // 10 cash per second
        CurrencyMgr::Instance().SetGold(0.0);
        CurrencyMgr::Instance().SetDiamond(50);
        FactoryInfo& factory = *FactoryMgr::Instance().GetInfo(1);
        // Emptied on each pass, so that Coin() afterwards is this absence's pay alone.
        factory.SetCoin(0.0);
        // The boosted case stands last in the table, so its hour of boost cannot double the pay of
        // the others. The hour is shorter than the day away but longer than the 300 s that are
        // paid, so all of them count double.
        if (c.boostX2) {
            BoostMgr::Instance().AddTime(BoostType::Boost_x2, 3600);
        }
        // The date must be noted before the clock moves; taken afterwards, the time away would be
        // zero.
        BoostMgr::Instance().QuitGame();
        OfflineMgr::Instance().SetOfflineDate(Now());
        AdvanceClock(c.away);
        OfflineMgr::Instance().OnPause(false);  // back: the factories are paid, the window opens
        Seconds(0.5f);
        const double paid = factory.Coin();
        const std::int64_t seconds = std::min<std::int64_t>(c.away, 300);
        // The tenth is a float widened to double, slightly more than 0.1, so 300 s give about
        // 300.0000045. A plain 0.1 would miss by more than EXPECT_DOUBLE_EQ allows.
        EXPECT_DOUBLE_EQ(paid, 10.0 * static_cast<double>(seconds) * static_cast<double>(0.1f) *
                                   (c.boostX2 ? 2.0 : 1.0));
        ASSERT_TRUE(IsOpen("OfflineWindow"));
        EXPECT_EQ(TextAt("OfflineWindow", "Root/BG/missionsBg/txtCount"), AcNumMgr::ACNum(paid));
        EXPECT_EQ(TextAt("OfflineWindow", "Root/BG/txt"), c.text);
        Press("OfflineWindow", std::string("Root/BG/") + c.button);
        // Gold is credited in whole numbers: twice 300.0000045 becomes 600.
        EXPECT_EQ(CurrencyMgr::Instance().Gold(), std::nearbyint(paid * c.times));
        EXPECT_EQ(factory.Coin(), paid) << "the time away's own pay stays in the factory";
        Seconds(0.5f);
        EXPECT_FALSE(IsOpen("OfflineWindow"));
    }
}

TEST_F(RewardWindowsTest, OfflineOfferForDiamondsNeedsFiftyAndCloseEndsIt) {
    SetFloorLv(1, 1);
    CurrencyMgr::Instance().SetDiamond(49);
    // Ten minutes away is more than the five minute cap, so each return earns the full capped
    // amount.
    const auto comeBack = [this] {
        OfflineMgr::Instance().SetOfflineDate(Now());
        AdvanceClock(600);
        OfflineMgr::Instance().OnPause(false);
        Seconds(0.5f);
    };
    comeBack();
    // Read before any button is pressed, as the amount that the diamond offer has to triple.
    const double shown = FactoryMgr::Instance().offlineGain;
    ASSERT_TRUE(IsOpen("OfflineWindow"));
    EXPECT_EQ(TextAt("OfflineWindow", "Root/BG/btnDiamond/txtCount"), "50");
    EXPECT_EQ(designEvents, std::vector<std::string>{"ad_Offline_BtnDisplay"});
    // One diamond short: the tap gives only the tip, and the offer stays open to be tried again.
    Press("OfflineWindow", "Root/BG/btnDiamond");
    EXPECT_EQ(Tip(), "Not much diamonds");
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);
    EXPECT_TRUE(IsOpen("OfflineWindow"));

    CurrencyMgr::Instance().SetDiamond(50);  // exactly the price
    Press("OfflineWindow", "Root/BG/btnDiamond");
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), std::nearbyint(shown * 3));
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0.0);
    // One post carrying 20 icons; the count is the number of icons, not the cash paid.
    ASSERT_EQ(flyCoins.size(), 1u);
    EXPECT_EQ(flyCoins[0].count, 20);
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen("OfflineWindow"));

    // The second absence pays into the factory and not into gold, so closing must leave this
    // balance as it is.
    const double gold = CurrencyMgr::Instance().Gold();
    comeBack();
    Press("OfflineWindow", "Root/BG/btnClose");
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen("OfflineWindow"));
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold) << "closing pays nothing more";
}

// No floor has been given a level here, so there is no income. The 600 s away would otherwise be
// long enough for an offer.
TEST_F(RewardWindowsTest, NoIncomeMeansNoOfflineWindow) {
    OfflineMgr::Instance().SetOfflineDate(Now());
    AdvanceClock(600);
    OfflineMgr::Instance().OnPause(false);
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen("OfflineWindow"));
}

TEST(OfflineAwayText, SaysTheTimeAwayWhatWasPaidAndTheCap) {
    struct Case {
        std::int64_t away, paid, cap;
        const char* text;
    };
    // 7500 s are 2 h and 300 s, written with two-digit minutes as "2 h 05 min", while an even 7200
    // s drops the minutes. 266400 s are 3 days (259200 s) plus 7200 s, so "3 d 2 h".
    const Case cases[] = {
        {60, 60, 300, "You were away 1 min\nEarned in 1 min (max 5 min)"},
        {7500, 300, 300, "You were away 2 h 05 min\nEarned in 5 min (max 5 min)"},
        {7200, 2100, 2100, "You were away 2 h\nEarned in 35 min (max 35 min)"},
        {266400, 300, 300, "You were away 3 d 2 h\nEarned in 5 min (max 5 min)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OfflineWindow::AwayText(c.away, c.paid, c.cap), c.text);
    }
}

TEST_F(RewardWindowsTest, EachFlyingRewardShowsItsOneButtonAndPaysItsOwnWay) {
    struct Case {
        FlyRewardType type;
        const char* button;
        const char* event;
        SendType posted;  // none for cash
    };
    // TimeUpdate only fills the field for cash; that branch expects an empty log and never reads
    // it.
    const Case cases[] = {
        {FlyRewardType::Coin, "Root/BG/btnCollect", "ad_FlyCoin_BtnDisplay", SendType::TimeUpdate},
        {FlyRewardType::AutoCollect, "Root/BG/btnAutoCollect", "ad_FlyAutoCollect_BtnDisplay",
         SendType::OpenAutoCollect},
        {FlyRewardType::Boost, "Root/BG/btnBoost", "ad_FlyBoost_BtnDisplay", SendType::OpenBoost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        CurrencyMgr::Instance().SetGold(0);
        designEvents.clear();
        // Made before the window opens and anew on each pass, so a message sent too early, on
        // opening, would also show up in the log.
        BusLog log{SendType::OpenAutoCollect, SendType::OpenBoost};
        // The same amount goes in for all three types, so gold staying at zero shows that the
        // timed rewards ignore it.
        FlyRewardWindow::Instance()->OpenWindow(c.type, 1234.0);
        Seconds(0.5f);
        // Checks all three buttons on each pass, so a button left over from the previous type
        // would be caught.
        for (const char* other :
             {"Root/BG/btnCollect", "Root/BG/btnAutoCollect", "Root/BG/btnBoost"}) {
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
            // Comparing the whole list also rules out a second message or the other reward's one.
            EXPECT_EQ(log.Types(), std::vector<SendType>{c.posted});
        }
        Seconds(0.5f);
        EXPECT_FALSE(IsOpen("FlyRewardWindow"));
    }
}

}  // namespace
