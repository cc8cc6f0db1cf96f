// The daily sign-in: which day can be claimed, one claim per calendar day, the reward.

#include "ModelTestEnv.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/DateTime.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/SignMgr.h"
#include "game/refdata/RefEnums.h"
#include "game/refdata/RefSign.h"

namespace {

// Claims days through TrySign and reads back the day states, the saved keys, the cash and the
// messages sent. Each test calls StartModel itself, after the tables are loaded and any saved
// value is damaged. A new calendar day is reached by AdvanceClock followed by Restart, and the day
// states are checked after that. Which day opens depends on the last day signed and on the days
// between that date and the clock.
class SignInTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        LoadTables(true);
    }
    static SignMgr& sign() { return SignMgr::Instance(); }
    static SignState State(int day) { return SignMgr::Instance().GetSignInfo(day)->signState; }
};

TEST_F(SignInTest, AFreshInstallCanSignTheFirstDay) {
    StartModel();
    EXPECT_EQ(sign().dayInterval, 1);
    EXPECT_EQ(State(1), SignState::CanSign);
    EXPECT_EQ(State(2), SignState::SignLock);
}

TEST_F(SignInTest, SigningPaysTheDaysCashAndLocksTheNextDayUntilTomorrow) {
    StartModel();
    // MissionValueAdd has to be listed although none is expected: only a type that is listened for
    // can be shown to be absent.
    BusLog log{SendType::TaskValueChange, SendType::SignDayChange, SendType::GoldChange,
               SendType::MissionValueAdd};
    sign().TrySign(1);
    EXPECT_EQ(sign().SignDay(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("SignInDay"), 1);
    EXPECT_EQ(engine::Prefs::GetString("LastSignedTime"), DateTime::Today().ToText());
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 1000.0);
    EXPECT_EQ(log.Types(),
              (std::vector<SendType>{SendType::TaskValueChange, SendType::SignDayChange,
                                     SendType::GoldChange}));  // not earned cash
    EXPECT_EQ(log.Of(SendType::TaskValueChange)[0].Get<TaskType>(0), TaskType::SignInDay);
    EXPECT_EQ(log.Of(SendType::SignDayChange)[0].Get<int>(0), 1);
    EXPECT_EQ(State(1), SignState::Signed);
    EXPECT_EQ(State(2), SignState::SignLock);
    sign().TrySign(2);  // the same day: nothing
    EXPECT_EQ(sign().SignDay(), 1);

    AdvanceClock(24 * 3600);
    Restart();
    EXPECT_EQ(State(2), SignState::CanSign);
}

TEST_F(SignInTest, MissedDaysAreNotLost) {
    StartModel();
    sign().TrySign(1);
    AdvanceClock(4 * 24 * 3600);
    Restart();
    // Four days have passed, yet just one more day opens: the next one is the day after the last
    // signed, not the one the calendar would give.
    EXPECT_EQ(sign().dayInterval, 4);
    EXPECT_EQ(State(2), SignState::CanSign);
    EXPECT_EQ(State(3), SignState::SignLock);
    // A locked day is refused without a change, so SignDay stays 1. Day 2 is then still open, and
    // signing it brings the interval back to 0.
    sign().TrySign(3);
    EXPECT_EQ(sign().SignDay(), 1);
    sign().TrySign(2);
    EXPECT_EQ(sign().SignDay(), 2);
    EXPECT_EQ(sign().dayInterval, 0);
}

TEST_F(SignInTest, UnknownDaysAndDamagedDatesAreLogged) {
    // Written before StartModel, which reads the date. A text that is no date is logged and then
    // leaves day 1 open, as on a fresh install.
    engine::Prefs::SetString("LastSignedTime", "the day before");
    engine::LogCapture log;
    StartModel();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LastSignedTime"));
    EXPECT_EQ(State(1), SignState::CanSign);
    sign().TrySign(99);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "signInfo is null:99"));
}

TEST_F(SignInTest, WithoutTheSignInTableNothingCanBeSigned) {
    LoadTables(false);
    RefSign::Clear();  // a build whose sign-in table is missing or empty
    StartModel();
    EXPECT_TRUE(sign().signInfoList.empty());
    engine::LogCapture log;
    sign().TrySign(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "signInfo is null:1"));
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);
}

TEST_F(SignInTest, AClockSetBackLocksTheNextDay) {
    StartModel();
    sign().TrySign(1);
    AdvanceClock(-3 * 24 * 3600);
    Restart();
    // The last claim now lies three days ahead of the clock, so the interval is negative and day 2
    // stays locked.
    EXPECT_LT(sign().dayInterval, 0);
    EXPECT_EQ(State(2), SignState::SignLock);
}

}  // namespace
