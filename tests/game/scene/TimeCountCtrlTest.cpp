// The play-time counter: days and minutes, the play-time missions and the analytics events.

#include "engine/prefs/Prefs.h"
#include "game/framework/DateTime.h"
#include "game/model/FactoryMgr.h"
#include "game/refdata/RefEnums.h"
#include "game/scene/TimeCountCtrl.h"
#include "tests/game/model/ModelTestEnv.h"

namespace {

class TimeCountCtrlTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        LoadTables();
        TimeCountCtrl::ResetForTests();
        // The model is started but the counter is not: each test calls Init itself, after it has
        // set the clock or the saved values that Init reads.
        StartModel();
    }
    void TearDown() override {
        TimeCountCtrl::ResetForTests();
        ModelTest::TearDown();
    }
    static TimeCountCtrl& counter() { return TimeCountCtrl::Instance(); }
    // `seconds` of frames; the wall clock moves along.
    void PlaySeconds(int seconds) {
        // Four frames a second, the clock moved before each tick so that the frame sees the new
        // time. 0.25 is exact in a float, so 240 frames add up to exactly 60 s and the minute
        // falls due on the last of them.
        for (int i = 0; i < seconds * 4; ++i) {
            clock.Advance(250);
            world->Tick(0.25f);
        }
    }
};

TEST_F(TimeCountCtrlTest, TheFirstStartCountsDayOneAndReportsMinuteZero) {
    counter().Init();
    EXPECT_EQ(counter().CountDay(), 1);
    EXPECT_EQ(counter().CountMinute(), 0);
    EXPECT_EQ(engine::Prefs::GetInt("CountDay"), 1);
    EXPECT_EQ(engine::Prefs::GetString("LastCountDate"), DateTime::Today().ToText());
    EXPECT_EQ(services.designEvents, std::vector<std::string>{"minute:minute0000"});
}

TEST_F(TimeCountCtrlTest, AMinuteWithIncomeCountsAndFeedsThePlayTimeMissions) {
    // An open floor gives the income without which no minute is counted.
    SetFloorLv(1, 1);
    counter().Init();
    // Created after Init, so that only what the counted minute itself sends and logs is seen.
    BusLog log{SendType::MissionValueAdd};
    engine::LogCapture lines;
    PlaySeconds(59);
    EXPECT_EQ(counter().CountMinute(), 0);
    PlaySeconds(1);
    EXPECT_EQ(counter().CountMinute(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("CountMinute"), 1);
    ASSERT_EQ(log.Count(SendType::MissionValueAdd), 1u);
    const BoxArray mission = log.Of(SendType::MissionValueAdd)[0];
    EXPECT_EQ(mission.Get<MissionType>(0), MissionType::PlayTime);
    EXPECT_EQ(mission.Get<double>(1), 1.0);
    EXPECT_EQ(mission.Get<int>(2), 0);
    EXPECT_EQ(services.designEvents,
              (std::vector<std::string>{"minute:minute0000", "minute:minute0001"}));
    EXPECT_TRUE(lines.Contains(engine::LogLevel::Info, "【log】day :1,minute : 1"));
}

TEST_F(TimeCountCtrlTest, WithoutIncomeTheCounterStandsStill) {
    counter().Init();
    PlaySeconds(180);
    EXPECT_EQ(counter().CountMinute(), 0);
    // The time is not saved up either: if it were, the first income would bring three minutes at
    // once.
    EXPECT_EQ(counter().countTime, 0.0f);
}

TEST_F(TimeCountCtrlTest, PlayAcrossMidnightStartsANewDayAtTheNextMinute) {
    // 23:59:30 of the start day.
    clock.Set((DateTime::Today().ToUnixSeconds() + 24 * 3600 - 30) * 1000);
    SetFloorLv(1, 1);
    counter().Init();
    // Midnight passes after 30 s, but the date is looked at when a minute is due. That minute
    // opens day 2 and is not counted in it, so the day begins at 0.
    PlaySeconds(60);
    EXPECT_EQ(counter().CountDay(), 2);
    EXPECT_EQ(counter().CountMinute(), 0);
    EXPECT_EQ(counter().LastCountDate(), DateTime::Today().ToText());
    const std::size_t events = services.designEvents.size();
    PlaySeconds(120);
    EXPECT_EQ(counter().CountMinute(), 2);
    EXPECT_EQ(services.designEvents.size(), events);  // no minute events from day 2
}

// The day used to change at UTC midnight: 09:00 for a player in Tokyo.
TEST_F(TimeCountCtrlTest, InTokyoTheDayChangesAtLocalMidnightNotAtNineInTheMorning) {
    // Set before Init, so that the first day is already a local one. The times below subtract the
    // 9 hours to get UTC: 08:59:30 on January 16 in Tokyo is 23:59:30 on January 15 in UTC.
    clock.SetLocalOffsetSeconds(9 * 3600);
    // 08:59:30 in Tokyo (23:59:30 UTC): not a new day there.
    clock.Set(
        (DateTime::Midnight(2027, 1, 15).ToUnixSeconds() + 9 * 3600 - 30 - 9 * 3600 + 24 * 3600) *
        1000);
    SetFloorLv(1, 1);
    counter().Init();
    EXPECT_EQ(counter().CountDay(), 1);
    PlaySeconds(60);  // past UTC midnight
    EXPECT_EQ(counter().CountDay(), 1);
    // The date in Tokyo has not changed, so the minute is counted as usual.
    EXPECT_EQ(counter().CountMinute(), 1);
    // 23:59:30 in Tokyo, then a minute of play across the local midnight.
    clock.Set((DateTime::Midnight(2027, 1, 16).ToUnixSeconds() + 24 * 3600 - 30 - 9 * 3600) * 1000);
    PlaySeconds(60);
    EXPECT_EQ(counter().CountDay(), 2);
    EXPECT_EQ(counter().CountMinute(), 0);
    // The stored date is the local one. By now it is 00:00:30 on January 17 in Tokyo, but still
    // 15:00:30 on January 16 in UTC.
    EXPECT_EQ(counter().LastCountDate(), "1/17/2027 12:00:00 AM");
}

TEST_F(TimeCountCtrlTest, MinutesPastAHundredAreCountedButNotReported) {
    // The saved state of an earlier session on the same day. It has to be in place before Init,
    // which then resumes at minute 100 and opens no new day.
    engine::Prefs::SetString("LastCountDate", DateTime::Today().ToText());
    engine::Prefs::SetInt("CountDay", 1);
    engine::Prefs::SetInt("CountMinute", 100);
    SetFloorLv(1, 1);
    counter().Init();
    EXPECT_TRUE(services.designEvents.empty());
    PlaySeconds(60);
    EXPECT_EQ(counter().CountMinute(), 101);
    EXPECT_EQ(engine::Prefs::GetInt("CountMinute"), 101);
    EXPECT_TRUE(services.designEvents.empty());
}

TEST_F(TimeCountCtrlTest, ADamagedDateStartsANewDay) {
    engine::Prefs::SetString("LastCountDate", "someday");
    engine::Prefs::SetInt("CountDay", 4);
    engine::LogCapture log;
    counter().Init();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LastCountDate"));
    // A date that cannot be read counts as another day: the saved 4 goes up to 5, and the days
    // played so far are not lost.
    EXPECT_EQ(counter().CountDay(), 5);
    EXPECT_EQ(counter().LastCountDate(), DateTime::Today().ToText());
}

TEST_F(TimeCountCtrlTest, TheDateDictionaryHoldsDayAndMinute) {
    counter().Init();
    const auto dic = counter().GetDateDic();
    // Both values are boxed as int, so they have to be unboxed as int.
    EXPECT_EQ(Unbox<int>(dic.at("day")), 1);
    EXPECT_EQ(Unbox<int>(dic.at("minute")), 0);
}

}  // namespace
