// Offline earnings: the time away and its cap, the announcement, the window, and the boosted
// income over the time away.

#include "ModelTestEnv.h"
#include "engine/prefs/Prefs.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"

namespace {

// Starts the full model for each test. Time passes just where a test moves the manual clock, so
// the seconds away are exact and the expected sums can be written out.
class OfflineMgrTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        LoadTables();
        StartModel();
    }
    static OfflineMgr& offline() { return OfflineMgr::Instance(); }
    // Leaves the game, stays away `seconds`, comes back.
    void Away(std::int64_t seconds) {
        // Leaving stores the current time and returning measures against it, so the clock has to
        // move between the two calls.
        offline().OnPause(true);
        AdvanceClock(seconds);
        offline().OnPause(false);
    }
    static std::int64_t Announced(const BusLog& log) {
        // Takes the newest announcement. The log must already hold one, since back() on an empty
        // vector is undefined.
        return log.Of(SendType::OfflineTimeGain).back().Get<std::int64_t>(0);
    }
};

TEST_F(OfflineMgrTest, TenMinutesAwayAreCappedAtFiveAndOpenTheWindow) {
    BusLog log{SendType::OfflineTimeGain};
    engine::LogCapture lines;
    Away(600);
    EXPECT_EQ(Announced(log), 300);
    EXPECT_EQ(services.offlineWindows, std::vector<std::int64_t>{300});
    EXPECT_TRUE(lines.Contains(engine::LogLevel::Info, "OffTime :300"));
    // After the return the stored date is the present moment, so the same absence cannot be
    // counted again.
    EXPECT_EQ(offline().OfflineDate(), Now());
    EXPECT_EQ(engine::Prefs::GetString("OfflineDate"), std::to_string(Now()));
}

TEST_F(OfflineMgrTest, AShortAbsenceIsPaidWithoutTheWindow) {
    SetFloorLv(1, 1);  // 10 per second
    BusLog log{SendType::OfflineTimeGain};
    Away(45);
    EXPECT_EQ(Announced(log), 45);
    EXPECT_TRUE(services.offlineWindows.empty());
    // 45 s x 10 x 0.1 = 45. The factor is a float, and 0.1f widened to double differs slightly
    // from 0.1, so the expected value uses the same conversion.
    EXPECT_DOUBLE_EQ(FactoryMgr::Instance().GetInfo(1)->Coin(),
                     45 * 10.0 * static_cast<double>(0.1f));
    // With 45 s the window stayed shut and with 60 s it opens, so a full minute is already enough.
    Away(60);
    EXPECT_EQ(services.offlineWindows, std::vector<std::int64_t>{60});
}

TEST_F(OfflineMgrTest, TheFirstRunAnnouncesZeroAndPaysNothing) {
    SetFloorLv(1, 1);
    BusLog log{SendType::OfflineTimeGain};
    AdvanceClock(5000);
    // A return without an earlier leave: no leave time is stored, so the 5000 seconds don't count
    // as an absence.
    offline().OnPause(false);
    EXPECT_EQ(Announced(log), 0);
    EXPECT_TRUE(services.offlineWindows.empty());
    EXPECT_EQ(FactoryMgr::Instance().GetInfo(1)->Coin(), 0.0);
}

TEST_F(OfflineMgrTest, AClockSetBackPaysNothing) {
    SetFloorLv(1, 1);
    offline().OnPause(true);
    AdvanceClock(-3600);
    BusLog log{SendType::OfflineTimeGain};
    offline().OnPause(false);
    // The negative span is announced as it is. The cap limits long absences, and the payment and
    // the window are what a negative span leaves out.
    EXPECT_EQ(Announced(log), -3600);
    EXPECT_TRUE(services.offlineWindows.empty());
    EXPECT_EQ(FactoryMgr::Instance().GetInfo(1)->Coin(), 0.0);
}

TEST_F(OfflineMgrTest, PauseEventsBeforeInitAreIgnored) {
    // Drops the started managers without starting them again, so the next access gives an
    // OfflineMgr on which Init has not run.
    ResetModel();
    OfflineMgr& fresh = OfflineMgr::Instance();
    fresh.OnPause(true);
    EXPECT_EQ(fresh.OfflineDate(), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("OfflineDate"));
}

TEST_F(OfflineMgrTest, TheCEOBonusesRaiseTheCapAndTheRewardFactor) {
    CEOMgr::Instance().additionDic[CEOSkillType::AwayTime] = 30.0f;
    CEOMgr::Instance().additionDic[CEOSkillType::AwayProfit] = 0.5f;
    // The base factor 0.1 is raised by half: 0.1 x 1.5 = 0.15.
    EXPECT_FLOAT_EQ(offline().GetOffTimeRewardMul(), 0.15f);
    BusLog log{SendType::OfflineTimeGain};
    Away(10000);
    // The AwayTime bonus counts in minutes: 300 + 30 x 60 = 2100 seconds, well below the 10000
    // spent away.
    EXPECT_EQ(Announced(log), 2100);
}

TEST_F(OfflineMgrTest, BoostsRunningOnLeavingAreCountedForTheTimeTheyHadLeft) {
    BoostMgr& boosts = BoostMgr::Instance();
    boosts.AddTime(BoostType::Boost_x2, 100);
    boosts.AddTime(BoostType::Boost_x5, 300);
    boosts.QuitGame();
    // x2 and x5 for 100 s (7), x5 alone for 200 more, then the plain income: 2800 x I.
    EXPECT_DOUBLE_EQ(offline().CountBoostReward(3.0, 1000), 2800.0 * 3.0);
    // Shorter than the shortest boost: every multiplier for the whole time.
    EXPECT_DOUBLE_EQ(offline().CountBoostReward(3.0, 20), 7.0 * 3.0 * 20);
    // Exactly the first boost's time: the second slice is empty.
    EXPECT_DOUBLE_EQ(offline().CountBoostReward(1.0, 100), 7.0 * 100);
}

TEST_F(OfflineMgrTest, ABoostThatEndedBeforeLeavingIsNotCounted) {
    BoostMgr& boosts = BoostMgr::Instance();
    boosts.AddTime(BoostType::Boost_x10, 50);
    // The 50-second boost ran out 10 seconds before QuitGame, so nothing is noted for it and the
    // income counts once: 2 x 300 = 600.
    AdvanceClock(60);
    boosts.QuitGame();
    EXPECT_TRUE(boosts.GetUseTimeDic().empty());
    EXPECT_DOUBLE_EQ(offline().CountBoostReward(2.0, 300), 600.0);
}

TEST_F(OfflineMgrTest, AFactoryIsPaidItsBoostedShareIntoItsCoin) {
    SetFloorLv(1, 1);  // 10 per second
    BoostMgr::Instance().AddTime(BoostType::Boost_x2, 100);
    // Notes the time each boost has left at the moment of leaving, which the payment on return
    // relies on.
    BoostMgr::Instance().QuitGame();
    offline().OnPause(true);
    AdvanceClock(600);
    offline().OnPause(false);  // 300 s: 2 x 10 x 100 + 10 x 200
    // The 600 seconds are capped at 300, of which the boost covers 100. The sum of 4000 times the
    // factor 0.1 puts 400 into the factory's coin.
    EXPECT_DOUBLE_EQ(FactoryMgr::Instance().GetInfo(1)->Coin(),
                     (2000.0 + 2000.0) * static_cast<double>(0.1f));
}

TEST_F(OfflineMgrTest, ADamagedLeaveTimeCountsAsAFirstRun) {
    engine::Prefs::SetString("OfflineDate", "yesterday");
    engine::LogCapture log;
    // The managers were already started in SetUp, so they must be dropped and started again to
    // read the damaged text.
    ResetModel();
    StartModel();
    // Unreadable text gives 0, the same value as a store without a leave time, so no time away is
    // counted.
    EXPECT_EQ(offline().OfflineDate(), 0);
    EXPECT_EQ(offline().CountOffTime(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OfflineDate"));
}

}  // namespace
