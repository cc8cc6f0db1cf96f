// Boosts: items held, wall-clock timers, the total multiplier, and the time left on leaving.

#include "ModelTestEnv.h"
#include "engine/prefs/Prefs.h"
#include "game/model/BoostMgr.h"
#include "game/model/FactoryMgr.h"

namespace {

// Checks boosts from the item in the backpack to the running timer and the total multiplier. Using
// an item or calling AddTime pushes a timer's end time forward on the wall clock and saves it as
// text, and the total is the sum of the running multiples. Tables are loaded in SetUp but the
// model is not started there, so a test can first write saved values or its own table, which
// StartModel then reads. AdvanceClock moves the wall clock that decides what has ended, and BusLog
// records the messages posted while it exists.
class BoostMgrTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        LoadTables();
    }
    static BoostMgr& boosts() { return BoostMgr::Instance(); }
    // The result of GetTimer is dereferenced unchecked, so this is for kinds that have a timer,
    // with or without a table row.
    static BoostTimer& Timer(BoostType type) { return *BoostMgr::Instance().GetTimer(type); }
};

TEST_F(BoostMgrTest, AFreshInstallHasNoRunningBoostAndATotalOfOne) {
    BusLog log{SendType::TotalBoostMulChange, SendType::BoostTime};
    StartModel();
    EXPECT_EQ(boosts().infoList.size(), 9u);
    ASSERT_EQ(boosts().timerList.size(), 9u);
    for (const auto& timer : boosts().timerList) {
        EXPECT_EQ(timer->TotalTime(), 0);
        EXPECT_FALSE(timer->inUse);
    }
    EXPECT_FLOAT_EQ(Timer(BoostType::Boost_x50).multiple, 50.0f);
    EXPECT_EQ(Timer(BoostType::Boost_x50).iconStr, "boost_x50");
    // A sum over no running boosts would be 0 and wipe out whatever it multiplies, so the idle
    // total is 1. The 1 is not added to running boosts: x2 alone gives 2, not 3.
    EXPECT_FLOAT_EQ(boosts().totalMul, 1.0f);
    EXPECT_EQ(log.Count(SendType::TotalBoostMulChange), 1u);
    EXPECT_EQ(log.Count(SendType::BoostTime), 9u);
}

TEST_F(BoostMgrTest, ReceivingAnItemWithUseStartsItsTimer) {
    StartModel();
    BusLog log{SendType::BoostBackpackChange, SendType::TotalBoostMulChange};
    boosts().AddBoost(1, true, true);  // x2 for 14400 s
    // The item passes through the backpack: it is added and then spent by the use, leaving 0.
    EXPECT_EQ(boosts().GetInfo(1)->BoostBackpack(), 0);
    EXPECT_EQ(log.Count(SendType::BoostBackpackChange), 2u);  // +1, then -1
    BoostTimer& x2 = Timer(BoostType::Boost_x2);
    EXPECT_TRUE(x2.inUse);
    EXPECT_EQ(x2.TotalTime(), Now() + 14400);
    EXPECT_EQ(x2.LastTime(), Now());
    EXPECT_EQ(engine::Prefs::GetString("BoostTotalTime_Boost_x2"), std::to_string(Now() + 14400));
    EXPECT_FLOAT_EQ(boosts().totalMul, 2.0f);
    EXPECT_EQ(log.Count(SendType::TotalBoostMulChange), 1u);
    boosts().AddBoost(6, false, true);  // kept in the backpack
    EXPECT_EQ(boosts().GetInfo(6)->BoostBackpack(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("BoostBackpack_6"), 1);
    boosts().AddBoost(99, true, true);  // no such item: nothing
}

TEST_F(BoostMgrTest, TimeIsAddedToWhatRemainsOrCountedFromNow) {
    StartModel();
    BoostTimer& x2 = Timer(BoostType::Boost_x2);
    x2.AddTime(100);
    AdvanceClock(0);
    x2.AddTime(600);
    EXPECT_EQ(x2.TotalTime() - Now(), 700);
    AdvanceClock(1000);  // ended
    // The timer ended 300 s ago. Adding to the old end time would leave only 300 s, so an ended
    // timer counts from now and gives the full 600.
    x2.AddTime(600);
    EXPECT_EQ(x2.TotalTime() - Now(), 600);
    EXPECT_EQ(x2.LastTime(), Now());
}

TEST_F(BoostMgrTest, RunningMultipliersAddUp) {
    StartModel();
    boosts().AddTime(BoostType::Boost_x2, 60);
    boosts().AddTime(BoostType::Boost_x50, 60);
    // 2 + 50, not 2 * 50.
    EXPECT_FLOAT_EQ(boosts().GetTotalMul(), 52.0f);
}

TEST_F(BoostMgrTest, SpendingMoreItemsThanHeldIsRefused) {
    StartModel();
    engine::LogCapture log;
    // Nothing is held, so the refusal must come before the timer is touched.
    boosts().GetInfo(3)->Use(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Not much boost_3"));
    EXPECT_FALSE(Timer(BoostType::Boost_x5).inUse);
}

TEST_F(BoostMgrTest, LeavingRecordsTheTimeLeftShortestFirst) {
    StartModel();
    boosts().AddTime(BoostType::Boost_x2, 120);
    boosts().AddTime(BoostType::Boost_x10, 30);
    boosts().AddTime(BoostType::Boost_x4, 10);
    AdvanceClock(20);  // x4 ends before the player leaves
    // After 20 s x2 has 100 s left, x10 has 10 s and x4 ended 10 s ago. Ended timers are left out
    // and the rest are ordered by seconds left, not by multiple or by the order they were started.
    boosts().QuitGame();
    EXPECT_EQ(engine::Prefs::GetString("BoostLastTime_Boost_x10"), std::to_string(Now()));
    const std::vector<BoostMgr::UseTime> left = boosts().GetUseTimeDic();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], (BoostMgr::UseTime{10.0f, 10}));
    EXPECT_EQ(left[1], (BoostMgr::UseTime{2.0f, 100}));
}

TEST_F(BoostMgrTest, ABoostThatEndedWhileClosedIsFoundEndedAtTheNextStart) {
    StartModel();
    boosts().AddTime(BoostType::Boost_x20, 600);
    boosts().QuitGame();
    AdvanceClock(3600);
    ResetModel();
    // Created before StartModel, because the start itself posts the BoostTime messages examined
    // below.
    BusLog log{SendType::BoostTime, SendType::TotalBoostMulChange};
    StartModel();
    EXPECT_FALSE(Timer(BoostType::Boost_x20).inUse);
    EXPECT_FLOAT_EQ(boosts().totalMul, 1.0f);
    // Without this flag the loop would pass even if no message for x20 had been posted.
    bool found = false;
    for (const BoxArray& objs : log.Of(SendType::BoostTime)) {
        if (objs.Get<BoostType>(0) == BoostType::Boost_x20) {
            found = true;
            // 600 s granted minus 3600 s away: the remaining time is reported as negative, not
            // clamped to 0.
            EXPECT_EQ(objs.Get<std::int64_t>(1), -3000);
            EXPECT_EQ(objs.Get<float>(2), 20.0f);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(BoostMgrTest, ABoostStillRunningAtTheNextStartCounts) {
    StartModel();
    boosts().AddTime(BoostType::Boost_x20, 600);
    AdvanceClock(100);
    Restart();
    // 500 of the 600 s remain. The running state is worked out again from the saved end time.
    EXPECT_TRUE(Timer(BoostType::Boost_x20).inUse);
    EXPECT_FLOAT_EQ(boosts().totalMul, 20.0f);
}

TEST_F(BoostMgrTest, ABoostEndingDuringPlayLeavesTheTotalWithinASecond) {
    StartModel();
    boosts().AddTime(BoostType::Boost_x2, 30);
    boosts().AddTime(BoostType::Boost_x5, 3600);
    EXPECT_FLOAT_EQ(boosts().totalMul, 7.0f);
    // Created after both AddTime calls, so the changes they caused are not counted.
    BusLog log{SendType::TotalBoostMulChange, SendType::BoostTime};
    // Both steps are needed: the clock step uses up boost time, and Play runs the frames in which
    // the timers are checked. After 29 turns x2 has 1 s left and still counts.
    for (int second = 0; second < 29; ++second) {
        AdvanceClock(1);
        Play(1.0f, 0.25f);
    }
    EXPECT_FLOAT_EQ(boosts().totalMul, 7.0f);
    EXPECT_EQ(log.Count(SendType::TotalBoostMulChange), 0u);
    EXPECT_EQ(log.Count(SendType::BoostTime), 29u * 9u);  // every timer, once a second
    // The remaining time reaches exactly 0 here, which already counts as ended: 7 drops to 5 with
    // a single message.
    AdvanceClock(1);
    Play(1.0f, 0.25f);
    EXPECT_FALSE(Timer(BoostType::Boost_x2).inUse);
    EXPECT_FLOAT_EQ(boosts().totalMul, 5.0f);
    EXPECT_EQ(log.Count(SendType::TotalBoostMulChange), 1u);
}

TEST_F(BoostMgrTest, ADamagedTimerTextReadsAsNeverStarted) {
    // "12:00" is not a whole number. It reads as 0 and not as 12, and the error names the key.
    engine::Prefs::SetString("BoostTotalTime_Boost_x4", "12:00");
    engine::LogCapture log;
    StartModel();
    EXPECT_EQ(Timer(BoostType::Boost_x4).TotalTime(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BoostTotalTime_Boost_x4"));
}

TEST_F(BoostMgrTest, AKindWithoutARowRunsWithMultipleOne) {
    TestAssets assets;
    assets.WriteTable("boost",
                      "Index\tBoostType\tMultiple\tTime\tIconStr\n1\tBoost_x2\t2\t60\tboost_x2\n");
    // SetUp already loaded the standard tables, so the one-row table takes effect only after
    // loading again.
    LoadTables();
    StartModel();
    EXPECT_EQ(boosts().infoList.size(), 1u);
    // infoList follows the table rows, but timers exist for kinds without a row too. Their
    // multiple of 1 is neutral in a product.
    EXPECT_FLOAT_EQ(Timer(BoostType::Boost_x1000).multiple, 1.0f);
    EXPECT_EQ(Timer(BoostType::Boost_x1000).iconStr, "");
}

}  // namespace
