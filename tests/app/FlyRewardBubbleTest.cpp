// The flying reward is a bubble the player can see and tap: sent by the main window, it flies
// in from beyond the side of the screen, wanders over it, and a tap on it opens the reward
// window of its kind. Checked at the three screen shapes the game supports.

#include <gtest/gtest.h>

#include "app/HeadlessSession.h"
#include "app/PrefsSetup.h"
#include "app/WindowControls.h"
#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/scene/FlyRewardProxy.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/WindowMgr.h"

namespace {

struct Screen {
    int width;
    int height;
};

class FlyRewardBubble : public ::testing::TestWithParam<Screen> {};

TEST_P(FlyRewardBubble, FliesOntoTheScreenAndATapOpensItsWindow) {
    const Screen screen = GetParam();
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    app::InstallTemporaryPrefs();
    app::HeadlessSession session(60, 1'800'000'000'000);
    session.world().screen().SetSize(screen.width, screen.height);
    ASSERT_TRUE(session.Boot("Main", 10.0));
    // The first floor earns: a bubble can fly.
    FactoryMgr& factories = FactoryMgr::Instance();
    factories.GetInfo(factories.CurFactoryID())->GetLastFloor(false)->Upgrade(false, false);
    session.RunSeconds(1);
    ASSERT_GT(factories.secondIncome, 0.0);

    BaseWindow* main = WindowMgr::Instance().FindLoaded("MainWindow");
    ASSERT_NE(main, nullptr);
    auto* proxy =
        main->transform().Find("Root/FlyReward")->gameObject().GetComponent<FlyRewardProxy>();
    ASSERT_NE(proxy, nullptr) << "the main window carries the bubble";
    app::WindowControls controls(session);
    WindowMgr::Instance().CloseWindow("NewProductWindow");
    session.RunSeconds(0.5);

    proxy->ShowKind(FlyRewardType::Boost);
    ASSERT_TRUE(proxy->inFly);
    engine::Vector2 where;
    session.RunFrames(1);
    controls.Locate("MainWindow", "Root/FlyReward/Button", where);
    EXPECT_GT(where.x, static_cast<float>(screen.width)) << "it enters from beyond the side";

    // Entered and wandering: always on the screen, and tappable.
    for (int step = 0; step < 8; ++step) {
        session.RunSeconds(step == 0 ? 2.1 : 1.0);
        ASSERT_EQ(controls.Locate("MainWindow", "Root/FlyReward/Button", where), "")
            << "after " << step << " s of wandering";
        EXPECT_GT(where.x, 0.0f);
        EXPECT_LT(where.x, static_cast<float>(screen.width));
        EXPECT_GT(where.y, 0.0f);
        EXPECT_LT(where.y, static_cast<float>(screen.height));
    }
    ASSERT_EQ(controls.Press("MainWindow", "Root/FlyReward/Button"), "");
    session.RunSeconds(0.5);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("FlyRewardWindow"));
    EXPECT_FALSE(proxy->inFly) << "the tapped bubble is gone";
    BaseWindow* reward = WindowMgr::Instance().FindLoaded("FlyRewardWindow");
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->transform().Find("Root/BG/btnBoost")->gameObject().activeSelf());
    EXPECT_FALSE(reward->transform().Find("Root/BG/btnCollect")->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, FlyRewardBubble,
                         ::testing::Values(Screen{540, 960}, Screen{450, 1050}, Screen{768, 1024}),
                         [](const ::testing::TestParamInfo<Screen>& s) {
                             return std::to_string(s.param.width) + "x" +
                                    std::to_string(s.param.height);
                         });

}  // namespace
