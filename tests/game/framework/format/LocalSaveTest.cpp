// The conventions every saved value follows.

#include "game/framework/LocalSave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsBackend.h"
#include "game/framework/GameServices.h"
#include "game/framework/SaveKeys.h"

namespace {

// Checks the exact texts and integers LocalSave puts into engine::Prefs, and what it returns for
// absent, damaged or out-of-range values. Most tests cross the two layers: a value set through
// LocalSave is inspected raw in Prefs, or raw text planted in Prefs is read back through
// LocalSave. Prefs is process-wide state, so the fixture swaps in an in-memory backend for the
// length of a test, and the tests about failed saving replace that with a store that refuses
// commits. LogCapture shows whether damage was reported and under which key.
enum class BoostType { Boost_x2, Boost_x4 };
std::string_view EnumName(BoostType b) {
    return b == BoostType::Boost_x2 ? "Boost_x2" : "Boost_x4";
}
// Only some values are named; a value read back from a damaged slot may be any number.
enum class TaskKind { Nothing = 0, BestScore = 3 };
// Values such as 8 or 9 get an empty name here, which is the case the number-as-key test needs.
std::string_view EnumName(TaskKind t) {
    return t == TaskKind::BestScore ? "BestScore" : t == TaskKind::Nothing ? "Nothing" : "";
}

class LocalSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetBackend hands back the backend it replaces. The fixture owns that one until TearDown,
        // so keys written by a test vanish with its MemoryPrefs.
        previous_ = engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
    }
    // Also right for tests that installed another backend themselves: whichever one is current is
    // replaced by the one saved in SetUp.
    void TearDown() override { engine::Prefs::SetBackend(std::move(previous_)); }

private:
    std::unique_ptr<engine::PrefsBackend> previous_;
};

TEST_F(LocalSaveTest, BoolIsTrueOnlyForAStoredOne) {
    LocalSave::SetBool("k", true);
    // The default -5 is neither 0 nor 1, so a missing key could not pass for a stored bool.
    EXPECT_EQ(engine::Prefs::GetInt("k", -5), 1);
    EXPECT_TRUE(LocalSave::GetBool("k", false));
    LocalSave::SetBool("k", false);
    EXPECT_EQ(engine::Prefs::GetInt("k", -5), 0);
    EXPECT_FALSE(LocalSave::GetBool("k", true));

    // Nonzero is not enough: 2 and -1 both read as false. The default passed is true, so a false
    // result must come from the stored number.
    LocalSave::SetInt("k", 2);
    EXPECT_FALSE(LocalSave::GetBool("k", true));
    LocalSave::SetInt("k", -1);
    EXPECT_FALSE(LocalSave::GetBool("k", true));

    EXPECT_TRUE(LocalSave::GetBool(SaveKeys::OPEN_MUSIC_KEY, true));  // absent: the default
    EXPECT_FALSE(LocalSave::GetBool(SaveKeys::TASK_COMPLETE_KEY, false));
}

TEST_F(LocalSaveTest, EnumerationValueAsKeyUsesItsName) {
    // Planted under the bare name, which shows that the key is the name itself with nothing added.
    engine::Prefs::SetInt("Boost_x2", 7);
    EXPECT_EQ(LocalSave::GetInt(BoostType::Boost_x2, 0), 7);
    // Boost_x4 has not been written yet, so the default 3 comes back and not the 7 stored for
    // Boost_x2.
    EXPECT_EQ(LocalSave::GetInt(BoostType::Boost_x4, 3), 3);
    LocalSave::SetInt(BoostType::Boost_x4, 9);
    EXPECT_EQ(engine::Prefs::GetInt("Boost_x4"), 9);
}

TEST_F(LocalSaveTest, EnumerationValueWithoutANameUsesItsNumberAsKey) {
    // EnumName gives "" for 9, so the key becomes the text "9".
    LocalSave::SetInt(static_cast<TaskKind>(9), 4);
    EXPECT_EQ(engine::Prefs::GetInt("9", -1), 4);
    // Were the empty name used as the key, unnamed values would all share one slot and overwrite
    // each other.
    EXPECT_FALSE(engine::Prefs::HasKey(""));
    EXPECT_EQ(LocalSave::GetInt(static_cast<TaskKind>(9), 0), 4);
    EXPECT_EQ(LocalSave::GetInt(static_cast<TaskKind>(8), 2), 2);
    EXPECT_EQ(LocalSave::GetInt(TaskKind::BestScore, 5), 5);
}

// Amounts used to be written with 15 significant digits: a balance of 1234567890123456768
// read back as 1234567890123460096. The shortest text that reads back exactly keeps the same
// layout, so saves written before still read as they did.
TEST_F(LocalSaveTest, DoublesAreStoredAsTheShortestTextThatReadsBackExactly) {
    // The rows fix the layout as well as the digits. 999999999999999 stays plain while 1e15 turns
    // into "1E+15"; the exponent has a sign and at least two digits, as in "1E-05".
    // 123456789012345.67 needs 17 digits but stays plain, because the size of the number and not
    // its digit count picks the form.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1234567890123456768.0, "1.2345678901234568E+18"},
        {0.0, "0"},
        {12345.0, "12345"},
        {999999999999999.0, "999999999999999"},
        {9007199254740993.0, "9.007199254740992E+15"},  // 2^53 + 1 is not a double
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123456789012345.67, "123456789012345.67"},
        {1e-5, "1E-05"},
        {-0.25, "-0.25"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
    };
    for (const auto& c : cases) {
        LocalSave::SetDouble(SaveKeys::MISSION_TARGET_KEY, c.value);
        EXPECT_EQ(engine::Prefs::GetString(SaveKeys::MISSION_TARGET_KEY), c.text);
        EXPECT_EQ(LocalSave::GetDouble(SaveKeys::MISSION_TARGET_KEY), c.value) << c.text;
    }
    // Every whole balance up to 2^63 and a sweep of fractions read back bit for bit.
    for (double v = 1.0; v < 9.3e18; v = v * 3.0 + 1.0) {
        // v runs 1, 4, 13, 40 and so on, and is rounded to the nearest double once it passes 2^53.
        // The comparison is exact, with no tolerance.
        LocalSave::SetDouble(SaveKeys::GOLD_KEY, v);
        EXPECT_EQ(LocalSave::GetDoubleLenient(SaveKeys::GOLD_KEY), v);
        // Unless v is a multiple of 7, the quotient has no finite binary form, so its shortest
        // exact text tends to need many digits.
        LocalSave::SetDouble(SaveKeys::GOLD_KEY, v / 7.0);
        EXPECT_EQ(LocalSave::GetDoubleLenient(SaveKeys::GOLD_KEY), v / 7.0);
    }
    // Texts of the earlier 15-digit form read as they always did.
    engine::Prefs::SetString(SaveKeys::GOLD_KEY, "1.23456789012346E+18");
    EXPECT_EQ(LocalSave::GetDoubleLenient(SaveKeys::GOLD_KEY), 1.23456789012346e18);
}

TEST_F(LocalSaveTest, CashReadsLenientlyOtherDoublesReportDamage) {
    EXPECT_EQ(LocalSave::GetDoubleLenient(SaveKeys::GOLD_KEY), 0.0);  // fresh install
    EXPECT_EQ(LocalSave::GetDouble("Factory1_Coin", 5.0), 5.0);       // absent: the default

    // An empty text counts as damage, not as an absent key. "1,5" and "12 cash" begin with a valid
    // number, so a parser that stopped at the first bad character would wrongly accept them.
    for (const char* damaged : {"abc", "", "1,5", "NaN", "Infinity", "12 cash"}) {
        // A new capture per text, so a message logged for an earlier one cannot satisfy the check.
        engine::LogCapture log;
        engine::Prefs::SetString(SaveKeys::DIAMOND_KEY, damaged);
        // The default 9.0 is passed to show that it is not used for damage: the result is 0.
        EXPECT_EQ(LocalSave::GetDoubleLenient(SaveKeys::DIAMOND_KEY, 9.0), 0.0) << damaged;
        EXPECT_TRUE(log.Contains(SaveKeys::DIAMOND_KEY)) << damaged;
    }

    engine::LogCapture log;
    engine::Prefs::SetString("Factory1_Coin", "12,5");
    // An empty result means damage. The same key gave its default 5.0 while absent, so a caller
    // can tell the two apart.
    EXPECT_FALSE(LocalSave::GetDouble("Factory1_Coin").has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Factory1_Coin"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "12,5"));

    engine::Prefs::SetInt("MissionCur_0", 4);  // a key of another kind is damage too
    EXPECT_FALSE(LocalSave::GetDouble("MissionCur_0").has_value());
}

TEST_F(LocalSaveTest, TimeStampsArePlainDecimalText) {
    // The largest 64-bit value has 19 digits, more than a double holds exactly, so a detour
    // through double would show up here. Negative stamps are returned unchanged by this unchecked
    // read.
    const std::int64_t stamps[] = {0, 1797897600, -86400, std::numeric_limits<std::int64_t>::max()};
    for (std::int64_t stamp : stamps) {
        LocalSave::SetTimeStamp(SaveKeys::OFFLINE_DATE_KEY, stamp);
        EXPECT_EQ(engine::Prefs::GetString(SaveKeys::OFFLINE_DATE_KEY), std::to_string(stamp));
        EXPECT_EQ(LocalSave::GetTimeStamp(SaveKeys::OFFLINE_DATE_KEY), stamp);
    }
    EXPECT_EQ(LocalSave::GetTimeStamp("1_Floor_1_StartUnlockTime"), 0);

    engine::LogCapture log;
    // Exponent form is valid for stored doubles but not for stamps, which must be plain integers.
    engine::Prefs::SetString("1_Floor_1_StartUnlockTime", "1.7E+09");
    EXPECT_FALSE(LocalSave::GetTimeStamp("1_Floor_1_StartUnlockTime").has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "1_Floor_1_StartUnlockTime"));
}

TEST_F(LocalSaveTest, DatesAreStoredAsTheirMidnightText) {
    // The time 15:30:10 is dropped on writing. Midnight is 12:00:00 AM on the 12-hour clock, and
    // the month comes first.
    LocalSave::SetDate(SaveKeys::LAST_SIGNED_TIME_KEY, {2026, 12, 22, 15, 30, 10});
    EXPECT_EQ(engine::Prefs::GetString(SaveKeys::LAST_SIGNED_TIME_KEY), "12/22/2026 12:00:00 AM");
    EXPECT_EQ(LocalSave::GetDate(SaveKeys::LAST_SIGNED_TIME_KEY, {}), (DateTime{2026, 12, 22}));

    // Fresh install: the default is yesterday.
    engine::ManualClock clock((1797897600LL + 3600) * 1000);
    engine::ScopedClock use(clock);
    // 1797897600 is 00:00 UTC on 22 December 2026 and the clock stands one hour later, so
    // yesterday is the 21st.
    EXPECT_EQ(LocalSave::GetDate(SaveKeys::LAST_COUNT_DATE_KEY, DateTime::Yesterday()),
              (DateTime{2026, 12, 21}));

    engine::LogCapture log;
    engine::Prefs::SetString(SaveKeys::LAST_COUNT_DATE_KEY, "22.12.2026");
    EXPECT_FALSE(LocalSave::GetDate(SaveKeys::LAST_COUNT_DATE_KEY, {}).has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LastCountDate"));
}

// A device set to a language with a decimal comma writes and reads the same texts.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: a stream using this locale would write 1234.5 as "1.234,5", so
    // either separator leaking into the saved text fails the test.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(LocalSaveTest, TextsDoNotDependOnTheProcessLocale) {
    // The locale takes ownership of the facet, so nothing deletes it here. global() returns the
    // old locale, kept so it can be put back.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    LocalSave::SetDouble("MissionTarget_0", 1234.5);
    LocalSave::SetDate("LastSignedTime", {2026, 1, 5});
    // Put back before the checks, because the global locale would otherwise carry over into later
    // tests.
    std::locale::global(previous);
    EXPECT_EQ(engine::Prefs::GetString("MissionTarget_0"), "1234.5");
    EXPECT_EQ(engine::Prefs::GetString("LastSignedTime"), "1/5/2026 12:00:00 AM");
    EXPECT_EQ(LocalSave::GetDouble("MissionTarget_0"), 1234.5);
}

// A store that refuses every batch.
class FullStore final : public engine::PrefsBackend {
public:
    // Every read finds nothing, so any value a test reads back while this store is installed must
    // come from the memory of Prefs.
    std::optional<int> GetInt(std::string_view) const override { return std::nullopt; }
    std::optional<float> GetFloat(std::string_view) const override { return std::nullopt; }
    std::optional<std::string> GetString(std::string_view) const override { return std::nullopt; }
    bool HasKey(std::string_view) const override { return false; }
    // The exception stands for a refused write. Callers of Prefs::Commit see it as a false result,
    // not as a throw.
    void Commit(const engine::PrefsBatch&) override { throw engine::PrefsError("store full"); }
};

// A refused write used to throw to the caller and end the game; now the game reads on from
// memory and the commit says it failed.
TEST_F(LocalSaveTest, RefusedWriteStaysReadableInMemory) {
    engine::Prefs::SetBackend(std::make_unique<FullStore>());
    engine::LogCapture log;
    EXPECT_NO_THROW(LocalSave::SetDouble(SaveKeys::GOLD_KEY, 1.0));
    EXPECT_NO_THROW(LocalSave::SetBool(SaveKeys::OPEN_MUSIC_KEY, false));
    EXPECT_NO_THROW(LocalSave::SetTimeStamp(SaveKeys::OFFLINE_DATE_KEY, 1));
    EXPECT_FALSE(engine::Prefs::Commit());
    // Read after the failed commit on purpose: the refused values must not be discarded with the
    // batch.
    EXPECT_EQ(LocalSave::GetDoubleLenient(SaveKeys::GOLD_KEY), 1.0);
    EXPECT_FALSE(LocalSave::GetBool(SaveKeys::OPEN_MUSIC_KEY, true));
    EXPECT_EQ(LocalSave::GetTimeStamp(SaveKeys::OFFLINE_DATE_KEY), 1);
}

TEST_F(LocalSaveTest, APlayerIsToldOnceThatProgressCannotBeSavedRightNow) {
    std::vector<std::string> tips;
    // The callback refers to the local tips, so it must be removed before the test returns.
    GameServices::Get().showTip = [&](const std::string& text) { tips.push_back(text); };
    LocalSave::WatchSaving();
    engine::Prefs::SetBackend(std::make_unique<FullStore>());
    engine::LogCapture log;
    LocalSave::SetInt(SaveKeys::GRADE_KEY, 2);
    LocalSave::SaveNow();
    // This save fails too but must add no second tip. Comparing the whole vector checks both the
    // text and the count.
    LocalSave::SaveNow();
    EXPECT_EQ(tips, std::vector<std::string>{std::string(LocalSave::SAVE_FAILED_TIP)});
    engine::Prefs::SetStatusListener(nullptr);
    GameServices::Reset();
}

// A store that fails from the loading on (a browser that refuses any storage): the tip shown
// then is gone with the loading screen, so play's start tells again; a working store does not.
TEST_F(LocalSaveTest, PlayStartingRemindsThatProgressIsNotSavedOnlyWhileItIsNot) {
    std::vector<std::string> tips;
    GameServices::Get().showTip = [&](const std::string& text) { tips.push_back(text); };
    // The in-memory backend is still in place and nothing has failed, so the reminder stays
    // silent.
    LocalSave::RemindIfNotSaving();
    EXPECT_TRUE(tips.empty());
    engine::Prefs::SetBackend(std::make_unique<FullStore>());
    engine::LogCapture log;
    LocalSave::SetInt(SaveKeys::GRADE_KEY, 2);
    LocalSave::SaveNow();
    // WatchSaving is not called in this test, so the single tip expected below is the reminder's
    // own.
    LocalSave::RemindIfNotSaving();
    EXPECT_EQ(tips, std::vector<std::string>{std::string(LocalSave::SAVE_FAILED_TIP)});
    GameServices::Reset();
}

// Damaged values used to be kept: a NaN coin stuck for good, a level of 1000 gave a +5040 %
// bonus, negative stamps overflowed the timers.
TEST_F(LocalSaveTest, CheckedReadsRepairWhatIsOutOfRangeAndNameTheKey) {
    const struct {
        const char* text;
        double amount;
    } amounts[] = {{"NaN", 0.0}, {"-5", 0.0}, {"Infinity", 0.0}, {"-Infinity", 0.0},
                   {"abc", 0.0}, {"-0", 0.0}, {"12.5", 12.5},    {"1E+300", 1e300}};
    for (const auto& c : amounts) {
        engine::LogCapture log;
        engine::Prefs::SetString("Factory1_Coin", c.text);
        EXPECT_EQ(LocalSave::GetAmount("Factory1_Coin"), c.amount) << c.text;
        // -0.0 == 0.0 holds, so the comparison above cannot see a negative zero; the sign bit can.
        EXPECT_FALSE(std::signbit(LocalSave::GetAmount("Factory1_Coin"))) << c.text;
        // "-0" becomes 0 without a log entry; the other rows expecting 0 are repairs and must be
        // logged. This works because the table has no plain "0" row, which would be taken for a
        // repair.
        const bool repaired = c.amount == 0.0 && std::string(c.text) != "-0";
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Factory1_Coin"), repaired) << c.text;
    }

    // Levels go to the nearest bound: 1000 becomes 25 and -3 becomes 0. The bounds themselves are
    // valid, so 25 is read unchanged and not logged.
    const struct {
        int stored;
        int read;
    } levels[] = {{1000, 25}, {-3, 0}, {std::numeric_limits<int>::min(), 0}, {7, 7}, {25, 25}};
    for (const auto& c : levels) {
        engine::LogCapture log;
        engine::Prefs::SetInt("1_Floor_1", c.stored);
        EXPECT_EQ(LocalSave::GetIntInRange("1_Floor_1", 0, 0, 25), c.read) << c.stored;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "1_Floor_1"), c.read != c.stored);
    }
    EXPECT_EQ(LocalSave::GetIntInRange("Grade", 1, 1, 100), 1);  // absent: the default

    // Negative stamps become 0 here, unlike in GetTimeStamp, and the largest 64-bit value is cut
    // to maxTimeStamp. "1.5" gives 0 and not a partly parsed 1.
    const struct {
        const char* text;
        std::int64_t read;
    } stamps[] = {{"-9223372036854775808", 0},
                  {"9223372036854775807", LocalSave::maxTimeStamp},
                  {"-1", 0},
                  {"1.5", 0},
                  {"1797897600", 1797897600}};
    for (const auto& c : stamps) {
        engine::LogCapture log;
        engine::Prefs::SetString("BoostTotalTime_Boost_x2", c.text);
        EXPECT_EQ(LocalSave::GetTimeStampInRange("BoostTotalTime_Boost_x2"), c.read) << c.text;
        // 1797897600 is the one row that needs no repair, so it must leave the log without this
        // key.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "BoostTotalTime_Boost_x2"),
                  c.read != 1797897600)
            << c.text;
    }
}

}  // namespace
