// The play state and the play controller: nothing ticks before play starts; starting play
// settles the time away and the controller then drives the economy every frame.

#include "engine/prefs/Prefs.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/model/OfflineMgr.h"
#include "game/scene/BattleCtrl.h"
#include "game/scene/BattleMgr.h"
#include "game/scene/PlayerMgr.h"
#include "game/scene/TimeCountCtrl.h"
#include "tests/game/model/ModelTestEnv.h"

namespace {

class BattleTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        LoadTables();
        BattleMgr::ResetForTests();
        BattleCtrl::ResetForTests();
        TimeCountCtrl::ResetForTests();
        StartModel();
        BattleMgr::Instance().Init();
        SetFloorLv(1, 1);  // a product every 2 s
    }
    void TearDown() override {
        BattleMgr::ResetForTests();
        BattleCtrl::ResetForTests();
        TimeCountCtrl::ResetForTests();
        ModelTest::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world->Tick(0.25f);
        }
    }
};

TEST_F(BattleTest, InitCreatesThePlayControllerInTheScene) {
    EXPECT_NE(world->FindObjectOfType<BattleCtrl>(), nullptr);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Wait);
}

TEST_F(BattleTest, TheEconomyDoesNotTickBeforePlayStarts) {
    Frames(20);
    EXPECT_TRUE(Floor(1).productList.empty());
}

TEST_F(BattleTest, StartBattleSettlesTheTimeAwayThenTicksEveryFrame) {
    OfflineMgr::Instance().OnPause(true);
    AdvanceClock(120);
    BusLog log{SendType::OfflineTimeGain};
    BattleMgr::Instance().StartBattle();
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
    ASSERT_EQ(log.Count(SendType::OfflineTimeGain), 1u);
    EXPECT_EQ(log.Of(SendType::OfflineTimeGain)[0].Get<std::int64_t>(0), 120);
    EXPECT_EQ(services.offlineWindows, std::vector<std::int64_t>{120});
    EXPECT_EQ(TimeCountCtrl::Instance().CountDay(), 1);  // the counter started first
    Frames(9);  // the first frame starts the controller; eight frames make 2 s
    EXPECT_EQ(Floor(1).productList.size(), 1u);
}

TEST_F(BattleTest, ThePlaceholderDoesNothing) {
    PlayerMgr& player = PlayerMgr::Instance();
    player.Init();
    player.StartBattle();
    player.OnUpdate();
    player.Clear();
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Wait);
}

}  // namespace
