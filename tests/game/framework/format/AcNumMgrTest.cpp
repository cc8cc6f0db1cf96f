// Shortened amounts on buttons and labels.

#include "game/framework/AcNumMgr.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "engine/core/Log.h"

namespace {

// A units table of four rows; with the count rule only the first three suffixes are used.
class AcNumMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        AcNumMgr::SetUnitTable({[] { return static_cast<int>(kUnits.size()); },
                                [](int key) { return kUnits.at(key); }});
    }
    void TearDown() override { AcNumMgr::SetUnitTable({}); }

    static inline const std::map<int, std::string> kUnits = {
        {0, "K"}, {1, "M"}, {2, "B"}, {3, "T"}};
};

TEST_F(AcNumMgrTest, ShortensWithThreeUnitDigits) {
    const struct {
        double num;
        const char* text;
    } cases[] = {
        {0, "0"},           {999, "999"},
        {999.4, "999"},     {999.6, "1000"},  // below the limit: no division, rounds up
        {1000, "1K"},       {1001, "1K"},
        {1050, "1.05K"},    {1100, "1.1K"},
        {1234, "1.23K"},    {1235, "1.24K"},  // half away from zero
        {10000, "10K"},     {12340, "12.34K"},
        {99999, "100K"},    {100000, "100K"},
        {123100, "123K"},  // 123.1 is a hair below 123.1: first decimal truncates to 0
        {123400, "123.4K"}, {150000, "150K"},
        {999950, "1000K"},  // quotient 999.95 rounds after the division
        {999999, "1000K"},  {1500000, "1.5M"},
        {2.5e9, "2.5B"},    {1e12, "1"},  // beyond the suffixes the table covers
        {-5000, "-5000"},   {-1234.6, "-1235"},
        {-0.0, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AcNumMgr::ACNum(c.num, false, 3), c.text) << c.num;
    }
}

TEST_F(AcNumMgrTest, FloatFormBelowTheLimitAndOtherUnitCounts) {
    EXPECT_EQ(AcNumMgr::ACNum(12.34, true, 3), "12.3");
    EXPECT_EQ(AcNumMgr::ACNum(999.96, true, 3), "1000.0");  // no trimming below the limit
    EXPECT_EQ(AcNumMgr::ACNum(12340, false, 5), "12340");
    EXPECT_EQ(AcNumMgr::ACNum(123456, false, 5), "123.5K");
    EXPECT_EQ(AcNumMgr::ACNum(5, false, 0), "0.01K");
}

TEST_F(AcNumMgrTest, RoundedForm) {
    const struct {
        double num;
        const char* text;
    } cases[] = {
        {0.4, "0"},   {999, "999"},      {999.5, "1000"}, {1499, "1K"},     {1500, "2K"},
        {2500, "3K"}, {999999, "1000K"}, {1.5e6, "2M"},   {-1500, "-1500"}, {1e12, "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AcNumMgr::ACNumToRound(c.num, 3), c.text) << c.num;
    }
}

TEST_F(AcNumMgrTest, UnitIsTheRowBeforeTheDivisionCount) {
    EXPECT_EQ(AcNumMgr::GetUnit(0), "");
    EXPECT_EQ(AcNumMgr::GetUnit(1), "K");
    EXPECT_EQ(AcNumMgr::GetUnit(3), "B");
    EXPECT_EQ(AcNumMgr::GetUnit(4), "");  // units must stay below the row count
    EXPECT_EQ(AcNumMgr::GetUnit(-1), "");
}

TEST_F(AcNumMgrTest, WithoutATableThereAreNoSuffixes) {
    AcNumMgr::SetUnitTable({});
    EXPECT_EQ(AcNumMgr::ACNum(1500000), "1.5");
    EXPECT_EQ(AcNumMgr::GetUnit(1), "");
}

TEST_F(AcNumMgrTest, NonFiniteAmountsAreShownPlainAndLogged) {
    engine::LogCapture log;
    EXPECT_EQ(AcNumMgr::ACNum(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(AcNumMgr::ACNumToRound(std::numeric_limits<double>::infinity(), 3), "Infinity");
    EXPECT_EQ(AcNumMgr::ACNum(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
}

}  // namespace
