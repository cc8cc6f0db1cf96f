// The first-time guidance's steps: a fresh save starts it, the player's own actions end each
// step (in any order), progress survives a kill, a skip or a finished guidance never comes
// back, and a save that played before the guidance existed never sees it.

#include <gtest/gtest.h>

#include "ModelTestEnv.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/LocalSave.h"
#include "game/framework/Send.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/model/GuideMgr.h"

namespace {

class GuideMgrTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        LoadTables();
        StartModel();
    }
    static GuideMgr& Guide() { return GuideMgr::Instance(); }
    static FactoryInfo& Factory(int id) { return *FactoryMgr::Instance().GetInfo(id); }
    // The main window's collect: the message goes out while the factory still holds the cash.
    static void Collect() {
        Send::SendMsg(SendType::FactoryCoinCollect);
        Factory(1).CollectCoin();
    }
};

TEST_F(GuideMgrTest, TheStepsEndWhenThePlayerDoesThemInOrder) {
    ASSERT_EQ(Guide().CurrentStep(), GuideStep::OpenFloor);
    EXPECT_TRUE(Guide().Active());

    Floor(1).Upgrade(false, false);  // the free first floor
    EXPECT_EQ(Guide().CurrentStep(), GuideStep::Collect);

    Collect();  // nothing earned yet: nothing to collect, the step stays
    EXPECT_EQ(Guide().CurrentStep(), GuideStep::Collect);
    Factory(1).AddCoin(100);
    Collect();
    EXPECT_EQ(Guide().CurrentStep(), GuideStep::Upgrade);

    CurrencyMgr::Instance().SetGold(1e6);
    Floor(1).Upgrade(false, false);  // level 2
    EXPECT_EQ(Guide().CurrentStep(), GuideStep::Tap);

    Floor(1).Acc();
    EXPECT_EQ(Guide().CurrentStep(), GuideStep::HireCeo);

    CEOMgr::Instance().RandomHire();  // the first hire is free
    EXPECT_EQ(Guide().CurrentStep(), GuideStep::SecondFactory);

    // The second factory's first floor opens (here its build is skipped): the guidance ends.
    FloorInfo& second = *Factory(2).GetFloorInfo(11);
    CurrencyMgr::Instance().SetGold(1e30);
    second.Upgrade(false, false);
    second.SkipUnlockTime(true);
    EXPECT_EQ(Guide().CurrentStep(), GuideStep::Done);
    EXPECT_FALSE(Guide().Active());
    EXPECT_EQ(Guide().doneMask(), GuideMgr::kAllDone);
}

TEST_F(GuideMgrTest, StepsDoneOutOfOrderCountAndTheCurrentStepIsTheFirstNotDone) {
    Floor(1).Upgrade(false, false);
    Floor(1).Acc();  // a tap before any collect
    CEOMgr::Instance().RandomHire();
    EXPECT_EQ(Guide().CurrentStep(), GuideStep::Collect);
    EXPECT_TRUE(Guide().StepDone(GuideStep::Tap));
    EXPECT_TRUE(Guide().StepDone(GuideStep::HireCeo));
    Factory(1).AddCoin(50);
    Collect();
    EXPECT_EQ(Guide().CurrentStep(), GuideStep::Upgrade);
}

TEST_F(GuideMgrTest, AKillResumesAtTheStepAndASkipNeverComesBack) {
    Floor(1).Upgrade(false, false);
    Factory(1).AddCoin(100);
    Collect();
    engine::Prefs::CommitFrame();  // a frame ends: the progress is committed with it
    Crash();
    EXPECT_EQ(Guide().CurrentStep(), GuideStep::Upgrade) << "resumes where it was";

    Guide().Skip();
    EXPECT_EQ(Guide().CurrentStep(), GuideStep::Done);
    engine::Prefs::CommitFrame();
    Crash();
    EXPECT_EQ(Guide().CurrentStep(), GuideStep::Done);
    EXPECT_TRUE(Guide().skipped());
}

TEST_F(GuideMgrTest, ASaveThatPlayedBeforeTheGuidanceExistedNeverSeesIt) {
    // A save of an earlier version: its first floor open and no guidance key.
    Floor(1).Upgrade(false, false);
    engine::Prefs::CommitFrame();
    engine::Prefs::DeleteKey(GuideMgr::GUIDE_DONE_KEY);
    engine::Prefs::CommitFrame();
    Restart();
    EXPECT_EQ(Guide().CurrentStep(), GuideStep::Done);

    // A damaged progress value reads as a fresh one clamped into range, never as a crash.
    LocalSave::SetInt(GuideMgr::GUIDE_DONE_KEY, 9999);
    Restart();
    EXPECT_EQ(Guide().CurrentStep(), GuideStep::Done);
}

}  // namespace
