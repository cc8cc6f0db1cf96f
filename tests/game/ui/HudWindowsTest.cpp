// The HUD and system windows over a started economy: the main window's buttons and collect,
// the CEO column and timers, the wallet bar, the message tip's timing and the settings.

#include <gtest/gtest.h>

#include "UiTestEnv.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Sprite.h"
#include "engine/gui/Button.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/LocalSave.h"
#include "game/framework/Send.h"
#include "game/framework/SettingsMgr.h"
#include "game/framework/ToolMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/CurrencyType.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/model/MissionMgr.h"
#include "game/ui/CEOPanel.h"
#include "game/ui/FlyIcons.h"
#include "game/ui/MainWindow.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/TimeProgressPanel.h"
#include "game/ui/TopDataWindow.h"
#include "game/ui/WindowMgr.h"

namespace {

// Looks at the whole parent chain, so a button under a hidden parent counts as hidden. A null
// component counts as hidden too.
bool Shown(const engine::Component* c) {
    return c != nullptr && c->gameObject().activeInHierarchy();
}

class HudTest : public UiTestEnv {
protected:
    void SetUp() override {
        UiTestEnv::SetUp();
        StartGame();
    }
    // Opens the window through WindowMgr, as the game does, and hands back its instance. The check
    // is an EXPECT because ASSERT returns void, which a function with a result cannot do.
    MainWindow& OpenMain() {
        WindowMgr::Instance().OpenWindow<MainWindow>();
        Frames(30);  // its fade-in
        MainWindow* main = MainWindow::Instance();
        EXPECT_NE(main, nullptr);
        return *main;
    }
    // Looks the current factory up again on each call, so no test holds on to a stale reference.
    static FactoryInfo& Factory() {
        return *FactoryMgr::Instance().GetInfo(FactoryMgr::Instance().CurFactoryID());
    }
};

TEST_F(HudTest, EarningButtonsWaitForTheFirstIncome) {
    MainWindow& main = OpenMain();
    for (engine::Button* b :
         {main.btnShop, main.btnSpin, main.btnCollect, main.btnMission, main.btnMultiple}) {
        EXPECT_FALSE(Shown(b)) << b->gameObject().name();
    }
    EXPECT_FALSE(Shown(main.btnPre));
    // No frame runs between this upgrade and the checks, so the window has to show its buttons in
    // response to the upgrade itself.
    Floor(1).Upgrade(false, false);  // floor 1 opens and earns
    for (engine::Button* b :
         {main.btnShop, main.btnSpin, main.btnCollect, main.btnMission, main.btnMultiple}) {
        EXPECT_TRUE(Shown(b)) << b->gameObject().name();
    }
}

TEST_F(HudTest, CollectMovesTheCoinWithAPulseAndAnEmptyCollectOnlyClicks) {
    MainWindow& main = OpenMain();
    Floor(1).Upgrade(false, false);
    services.haptics.clear();  // the floor's own pulse
    BusLog bus({SendType::FactoryCoinCollect, SendType::FactoryCoinChange});
    // The factory is still empty here. The tap sends both messages once all the same, but asks for
    // no pulse.
    Tap(*main.btnCollect);
    EXPECT_EQ(bus.Count(SendType::FactoryCoinCollect), 1u);
    EXPECT_EQ(bus.Count(SendType::FactoryCoinChange), 1u);
    EXPECT_TRUE(services.haptics.empty());

    // Now there is something to collect: the read-out follows AddCoin at once, and the tap moves
    // the full 1500 from the factory to the wallet, leaving 0.
    Factory().AddCoin(1500);
    EXPECT_EQ(main.txtCoin->text(), AcNumMgr::ACNum(1500, false, 3));
    const double before = CurrencyMgr::Instance().Gold();
    Tap(*main.btnCollect);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), before + 1500);
    EXPECT_EQ(Factory().Coin(), 0.0);
    EXPECT_EQ(main.txtCoin->text(), AcNumMgr::ACNum(0, false, 3));
    // Comparing the whole list also proves that there was just one pulse, as the list was empty
    // before this tap.
    EXPECT_EQ(services.haptics, std::vector<HapticKind>{HapticKind::LightImpact});
}

TEST_F(HudTest, CollectFliesCoinsToTheWalletWhichCountsUpAsTheyLand) {
    MainWindow& main = OpenMain();
    WindowMgr::Instance().OpenWindow<TopDataWindow>();
    Frames(30);
    TopDataWindow& top = *TopDataWindow::Instance();
    Floor(1).Upgrade(false, false);
    // A known start makes the range to watch 100 to 5100.
    CurrencyMgr::Instance().SetGold(100);
    Factory().AddCoin(5000);
    // Icons may already be in the air from earlier steps, so the check counts from this number.
    const int before = FlyIcons::Instance().flying();
    Tap(*main.btnCollect);
    EXPECT_EQ(FlyIcons::Instance().flying(), before + MainWindow::kCollectCoins);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 5100) << "the wallet is paid at once";
    EXPECT_EQ(top.txtCurrency->text(), AcNumMgr::ACNum(100, false, 3)) << "coins still flying";
    // After 0.7 s the first coin has yet to land, so the bar must still read the old amount
    // although the wallet already holds 5100.
    Seconds(0.7f);
    EXPECT_EQ(top.txtCurrency->text(), AcNumMgr::ACNum(100, false, 3));
    // Between the first coin's landing and the last the read-out passes values in between.
    bool between = false;
    // The values in between last only a few frames, so the read-out is sampled on each of the 30
    // frames; a single look afterwards could miss them.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        between = between || (top.shownGold > 100 && top.shownGold < 5100);
    }
    EXPECT_TRUE(between) << "the wallet counts up";
    // By now 1.7 s have passed since the tap: the last coin has landed and the count has reached
    // its end.
    Seconds(0.5f);
    EXPECT_EQ(top.txtCurrency->text(), AcNumMgr::ACNum(5100, false, 3));
    EXPECT_FALSE(top.counting);
    // Spending shows at once.
    CurrencyMgr::Instance().AddCoin(-1000);
    EXPECT_EQ(top.txtCurrency->text(), AcNumMgr::ACNum(4100, false, 3));
}

TEST_F(HudTest, MultiplierAndMissionBadgeFollowTheirMessages) {
    MainWindow& main = OpenMain();
    // totalMul is written directly, which tells nobody, so the message has to be sent by hand to
    // refresh the window. A multiplier of 1 shows as empty text, not as "x1".
    BoostMgr::Instance().totalMul = 1.0f;
    Send::SendMsg(SendType::TotalBoostMulChange);
    EXPECT_EQ(main.txtMultiple->text(), "");
    BoostMgr::Instance().totalMul = 1.5f;
    Send::SendMsg(SendType::TotalBoostMulChange);
    EXPECT_EQ(main.txtMultiple->text(), "x1.5");

    MissionMgr::Instance().completeCount = 2;
    Send::SendMsg(SendType::MissionTip);
    EXPECT_TRUE(main.missionTip->activeSelf());
    EXPECT_EQ(main.txtMissionTip->text(), "2");
    // A count of zero hides the badge, yet its text is still brought up to date.
    MissionMgr::Instance().completeCount = 0;
    Send::SendMsg(SendType::MissionTip);
    EXPECT_FALSE(main.missionTip->activeSelf());
    EXPECT_EQ(main.txtMissionTip->text(), "0");
}

// The shop button opens the shop at its top (the time warps); the multiplier (lightning)
// button at the boosts: their title is in the list's view, the first time warp above it (at
// the top, the last boosts are below the view).
TEST_F(HudTest, TheMultiplierButtonOpensTheShopAtItsBoosts) {
    MainWindow& main = OpenMain();
    Floor(1).Upgrade(false, false);  // something earns: the buttons show
    // True when the node at `path` lies wholly between the bottom and top edges of the scroll
    // view, with half a unit of tolerance. Horizontal position plays no part.
    const auto inView = [](const char* path) {
        ShopWindow* shop = ShopWindow::Instance();
        auto* view = dynamic_cast<engine::RectTransform*>(shop->transform().Find("Root/Scroll"));
        auto* node = dynamic_cast<engine::RectTransform*>(shop->transform().Find(path));
        EXPECT_NE(view, nullptr);
        EXPECT_NE(node, nullptr) << path;
        // The failed expectations above are already recorded, so a wrong path cannot pass as "not
        // in view" where false is the expected answer.
        if (view == nullptr || node == nullptr) {
            return false;
        }
        const auto v = view->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
        const auto n = node->GetWorldCorners();
        return n[0].y >= v[0].y - 0.5f && n[1].y <= v[1].y + 0.5f;
    };
    const char* boosts = "Root/Scroll/groups/Boost/title";
    const char* firstWarp = "Root/Scroll/groups/TimeWarp/plane/Item_1";
    const char* lastBoost = "Root/Scroll/groups/Boost/plane/Item_13";
    // Both buttons are tried on the same shop window, one after the other. The second pass must
    // therefore scroll to the boosts even though the first left the list at its top.
    for (const bool lightning : {false, true}) {
        SCOPED_TRACE(lightning ? "lightning" : "shop");
        Tap(lightning ? *main.btnMultiple : *main.btnShop);
        Frames(40);  // the shop slides up
        ASSERT_TRUE(WindowMgr::Instance().IsOpen("ShopWindow"));
        EXPECT_EQ(inView(firstWarp), !lightning);
        if (lightning) {
            EXPECT_TRUE(inView(boosts));
        } else {
            EXPECT_FALSE(inView(lastBoost));
        }
        // The shop is closed and given time to slide away, so that the next pass opens it anew.
        WindowMgr::Instance().CloseWindow("ShopWindow");
        Frames(40);
    }
}

TEST_F(HudTest, NewFloorShortcutNeedsAnAffordableFloorWhoseBuildHasNotStarted) {
    MainWindow& main = OpenMain();
    Floor(1).Upgrade(false, false);
    // Only the gold changes between the three checks, and no frame is run, so the button has to
    // follow the change of gold directly.
    CurrencyMgr::Instance().SetGold(0);
    EXPECT_FALSE(Shown(main.btnNewFloor));
    CurrencyMgr::Instance().SetGold(1e12);  // GoldChange refreshes it
    EXPECT_TRUE(Shown(main.btnNewFloor));
    CurrencyMgr::Instance().SetGold(0);
    EXPECT_FALSE(Shown(main.btnNewFloor));
}

TEST_F(HudTest, TheTimersSitBelowTheCeoColumnAndMoveDownAsCeosAreHired) {
    MainWindow& main = OpenMain();
    ASSERT_NE(main.ceoPanel, nullptr);
    ASSERT_NE(main.timePanel, nullptr);
    // Reads the position afresh on each call. The y axis points up, so a panel further down has a
    // more negative value.
    const auto timerY = [&] {
        return static_cast<engine::RectTransform&>(main.timePanel->transform())
            .anchoredPosition()
            .y;
    };
    // The height of one row in the CEO column: the cell plus the gap to the next.
    const float cell =
        main.ceoPanel->gridLayout->cellSize().y + main.ceoPanel->gridLayout->spacing().y;
    EXPECT_EQ(main.ceoPanel->ceoCount, 0);
    // The timers sit one row lower than the number of CEOs hired: -1 row for none, -2 rows for
    // one.
    EXPECT_FLOAT_EQ(timerY(), -cell);

    CurrencyMgr::Instance().SetDiamond(1000);
    // The pick is random, so the checks use the first slot of the column and not a particular CEO.
    CEOMgr::Instance().RandomHire();
    ASSERT_EQ(main.ceoPanel->ceoCount, 1);
    EXPECT_TRUE(main.ceoPanel->viewList[0]->go->activeSelf());
    EXPECT_NE(main.ceoPanel->viewList[0]->imgIcon->sprite(), nullptr);
    EXPECT_FLOAT_EQ(timerY(), -2 * cell);
}

TEST_F(HudTest, ATimerRowShowsTheTimeLeftAndTicksOncePerSecond) {
    MainWindow& main = OpenMain();
    TimeProgressView* row = main.timePanel->GetTimerView(FlyRewardType::AutoCollect);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->go->activeSelf());
    // collectTime counts up towards maxCollectTime, so this leaves 125 seconds.
    FactoryMgr::Instance().collectTime = FactoryMgr::maxCollectTime - 125.0f;
    // The flag in the message shows the row when true and hides it when false; the text must be
    // right at once, without waiting for a tick.
    Send::SendMsg(SendType::AutoCollectOpen, {true});
    EXPECT_TRUE(row->go->activeSelf());
    EXPECT_EQ(row->txtTime->text(), ToolMgr::GetTimeDesc(125, true));
    FactoryMgr::Instance().collectTime += 30.0f;  // the text waits for the next tick
    // Restarts the one-second tick. After 30 frames it is half way and the old text stands; 35
    // more make 65 frames, just past a second, and the text becomes 125 - 30 = 95 seconds.
    main.timePanel->curTime = 0.0f;
    Frames(30);
    EXPECT_EQ(row->txtTime->text(), ToolMgr::GetTimeDesc(125, true));
    Frames(35);
    EXPECT_EQ(row->txtTime->text(), ToolMgr::GetTimeDesc(95, true));
    Send::SendMsg(SendType::AutoCollectOpen, {false});
    EXPECT_FALSE(row->go->activeSelf());
}

TEST_F(HudTest, TheWalletBarShowsTheWalletAndLendsItsCloseButton) {
    OpenMain();
    WindowMgr::Instance().OpenWindow<TopDataWindow>();
    Frames(30);
    TopDataWindow& top = *TopDataWindow::Instance();
    CurrencyMgr::Instance().SetGold(123456);
    CurrencyMgr::Instance().SetDiamond(42);
    EXPECT_EQ(top.txtCurrency->text(), AcNumMgr::ACNum(123456, false, 3));
    EXPECT_EQ(top.txtDiamond->text(), AcNumMgr::ACNum(42, false, 3));
    EXPECT_FALSE(Shown(top.btnClose));

    // With no window recorded the close button only clicks.
    top.OnCloseClick();
    WindowMgr::Instance().OpenWindow<SettingWindow>();
    // The message names the window that the bar's close button is to act for, and makes that
    // button visible. Tapping it closes the named window and hides the button again.
    Send::SendMsg(SendType::ShowTopClose, {std::string("SettingWindow")});
    EXPECT_TRUE(Shown(top.btnClose));
    Tap(*top.btnClose);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("SettingWindow"));
    EXPECT_FALSE(Shown(top.btnClose));
    EXPECT_EQ(top.closeWindowName, "SettingWindow");  // kept until the next ShowTopClose
}

TEST_F(HudTest, PaymentsFlyIconsOfTheirCurrencyToTheBar) {
    WindowMgr::Instance().OpenWindow<TopDataWindow>();
    Frames(30);
    const int before = FlyIcons::Instance().flying();
    // The message carries the currency, the starting point and the number of icons.
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, engine::Vector3{270, 480, 0}, 5});
    EXPECT_EQ(FlyIcons::Instance().flying(), before + 5);
    // Long enough for every icon to land, including those that were flying before, hence the plain
    // 0 below.
    Seconds(2.0f);
    EXPECT_EQ(FlyIcons::Instance().flying(), 0);
}

TEST_F(HudTest, ATipClosesItselfAfterOneAndAHalfSecondsPlusItsCloseAnimation) {
    MsgTipWindow* tip = MsgTipWindow::Instance();
    ASSERT_NE(tip, nullptr);
    tip->ShowTip("Get {0} Cash!", {"5K"});
    EXPECT_EQ(tip->txtTitle->text(), "Get 5K Cash!");
    EXPECT_TRUE(tip->hasOpen);
    Seconds(1.0f);
    // At 1.0 s into the tip. Had this call restarted the count, the tip would not be closing 0.55
    // s later, at 1.55 s.
    tip->ShowTip("Not much cash");  // replaces the text, the count goes on
    EXPECT_EQ(tip->txtTitle->text(), "Not much cash");
    Seconds(0.55f);
    EXPECT_TRUE(tip->closing());
    // hasOpen stays true through the close animation and drops only when that ends.
    EXPECT_TRUE(tip->hasOpen);
    // A new text does not call the closing off: 0.55 s later the tip is gone.
    tip->ShowTip("Not much diamonds");  // during the closing phase: only the text
    EXPECT_TRUE(tip->closing());
    Seconds(0.55f);
    EXPECT_FALSE(tip->hasOpen);
}

TEST_F(HudTest, TappingTheTipClosesItHalfASecondLater) {
    MsgTipWindow* tip = MsgTipWindow::Instance();
    tip->ShowTip("Not much cash");
    Frames(2);
    // Only two frames into the tip, far short of its 1.5 s, so the closing seen below comes from
    // this call and not from the timer.
    tip->OnCloseClick();
    Frames(2);
    EXPECT_TRUE(tip->closing());
    Seconds(0.55f);
    EXPECT_FALSE(tip->hasOpen);
}

TEST_F(HudTest, SettingsSwitchesPersistAndShowTheirState) {
    WindowMgr::Instance().OpenWindow<SettingWindow>();
    Seconds(0.4f);
    SettingWindow& settings = *SettingWindow::Instance();
    // The state of a switch is read from the name of its sprite, so the expected strings must
    // match the asset names letter for letter, "virateOn" included.
    const auto sprite = [](const engine::Image* image) { return image->sprite()->name(); };
    EXPECT_EQ(sprite(settings.imgVibrate), "virateOn");
    Tap(*settings.btnVibrate);
    EXPECT_FALSE(SettingsMgr::Instance().m_openVibrate);
    // The default passed is the opposite of the expected value, so the check fails if nothing was
    // saved under the key. The later GetBool checks do the same.
    EXPECT_FALSE(LocalSave::GetBool("OpenVibrate", true));
    EXPECT_EQ(sprite(settings.imgVibrate), "virateOff");
    Tap(*settings.btnVibrate);
    EXPECT_TRUE(LocalSave::GetBool("OpenVibrate", false));
    EXPECT_EQ(sprite(settings.imgVibrate), "virateOn");

    // The sound button drives the music setting: the flag, the saved key and the icon must all
    // change with one tap.
    Tap(*settings.btnSound);
    EXPECT_FALSE(SettingsMgr::Instance().m_openMusic);
    EXPECT_FALSE(LocalSave::GetBool("OpenMusic", true));
    EXPECT_EQ(sprite(settings.imgSound), "UI_btn_sound_off");
    Tap(*settings.btnClose);
    // Leaves time for the close animation, after which hasOpen is cleared.
    Seconds(0.4f);
    EXPECT_FALSE(settings.hasOpen);
}

}  // namespace
