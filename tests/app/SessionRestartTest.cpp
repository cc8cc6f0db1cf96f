// A process may play several sessions one after the other (the benchmarks, the balance
// simulator, tests): each one must boot from its own save through the loading screen, never
// on the game state, managers, bus listeners or windows the previous one left behind.

#include <gtest/gtest.h>

#include "app/HeadlessSession.h"
#include "app/PrefsSetup.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "game/framework/GameStateMgr.h"
#include "game/framework/Send.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/refdata/RefFloor.h"
#include "game/ui/WindowMgr.h"

namespace {

constexpr std::int64_t kClockMs = 1'800'000'000'000;

TEST(SessionRestart, EachSessionInOneProcessBootsFromItsOwnFreshSave) {
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    engine::LogCapture log;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        app::InstallTemporaryPrefs();
        app::HeadlessSession session(60, kClockMs);
        ASSERT_TRUE(session.Load("Main"));
        session.RunFrames(1);
        EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading)
            << "play starts behind the loading screen";
        for (int frame = 0; frame < 600 && !session.InMain(); ++frame) {
            session.RunFrames(1);
        }
        ASSERT_TRUE(session.InMain());
        session.RunSeconds(1);
        ASSERT_TRUE(WindowMgr::Instance().IsOpen("MainWindow"));

        // A fresh save: the first floor is still to be opened, whatever the last run did.
        FactoryMgr& factories = FactoryMgr::Instance();
        FloorInfo* first = factories.GetInfo(factories.CurFactoryID())->GetLastFloor(false);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->refFloor->FloorID, 1);
        first->Upgrade(false, false);  // free: it opens and earns
        Send::SendMsg(SendType::MissionTip);
        session.RunSeconds(5);
        EXPECT_GT(factories.secondIncome, 0.0);
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "The Same State"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "not a non-negative"));
}

}  // namespace
