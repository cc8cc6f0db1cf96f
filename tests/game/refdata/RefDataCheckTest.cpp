// The data check over the shipped tables, and over broken copies of them.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "TempAssets.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "game/refdata/EconomyBounds.h"
#include "game/refdata/RefDataCheck.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefTask.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Loads every table, the sign-in and task ones too; returns the number of error lines.
size_t LoadEverything() {
    // The capture opens before the first load, so the count covers every load below. ClearAll has
    // to come first: rows left from an earlier load could otherwise stand in for a table that is
    // broken or missing now.
    LogCapture log;
    RefDataMgr::ClearAll();
    RefDataMgr::Instance().InitNow();
    RefDataMgr::Instance().LoadGeneric(RefSign::cacheMap);
    RefDataMgr::Instance().LoadGeneric(RefTask::cacheMap);
    return log.Count(LogLevel::Error);
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& p : problems) {
        text += p + "\n";
    }
    return text;
}

// ---- editing table text: lines, cells by row id and column name
std::vector<std::string> Lines(const std::string& text) {
    // A newline at the end of the text adds no empty last line, so "a\nb\n" gives two lines. The
    // edits below put that last newline back after joining.
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
std::vector<std::string> Cells(const std::string& line) {
    // Empty cells between tabs are kept, which holds the later cells in their columns. A tab at
    // the very end adds no cell: "1\t\t" gives "1" and one empty cell.
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');) {
        cells.push_back(cell);
    }
    return cells;
}
std::string Join(const std::vector<std::string>& parts, char sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        out += (i ? std::string(1, sep) : "") + parts[i];
    }
    return out;
}

using Edit = std::function<std::string(const std::string&)>;

Edit SetCell(const std::string& id, const std::string& column, const std::string& value) {
    // Captures by value, because the edit is stored in a case and runs after the arguments it was
    // made from are gone.
    return [=](const std::string& text) {
        auto lines = Lines(text);
        // Without a header line there is no column to look up, so the text goes back unchanged.
        if (lines.size() < 2) {
            return text;
        }
        // The first line is free text, so the header is at index 1 and the rows begin at index 2.
        const auto header = Cells(lines.at(1));
        // A column name that is not in the header gives col equal to the header's size. The size
        // test in the loop then skips every row that is no longer than the header, and the cell
        // stays as it was.
        const size_t col = std::find(header.begin(), header.end(), column) - header.begin();
        for (size_t i = 2; i < lines.size(); ++i) {
            auto cells = Cells(lines[i]);
            // The id is compared before the cell is replaced, so an edit may change the id column
            // itself, as the units case does when it turns id 0 into 1.
            if (!cells.empty() && cells[0] == id && col < cells.size()) {
                cells[col] = value;
                lines[i] = Join(cells, '\t');
            }
        }
        return Join(lines, '\n') + "\n";
    };
}
// Drops the rows whose first cell is `id`, or every row from `id` on when `andAfter`.
Edit DropRows(const std::string& id, bool andAfter = false) {
    return [=](const std::string& text) {
        auto lines = Lines(text);
        if (lines.size() < 2) {
            return text;
        }
        // The free line and the header are kept whatever the id is, so dropping from floor 1 on
        // leaves a table with a header and no rows.
        std::vector<std::string> kept(lines.begin(), lines.begin() + 2);
        bool dropping = false;
        for (size_t i = 2; i < lines.size(); ++i) {
            const auto cells = Cells(lines[i]);
            const bool match = !cells.empty() && cells[0] == id;
            // Worked out anew for each row. With id 296 and andAfter, row 296 matches and row 297
            // stays dropped because the row before it was, which leaves floors 1 to 295. Without
            // andAfter the flag falls back to false at the next row with another id.
            dropping = match || (dropping && andAfter);
            if (!dropping) {
                kept.push_back(lines[i]);
            }
        }
        return Join(kept, '\n') + "\n";
    };
}

// Points the loader at the shipped assets before each test and empties the tables after it, since
// they are static and would be carried into the next test.
class RefDataCheckTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR); }
    void TearDown() override { RefDataMgr::ClearAll(); }
};

TEST_F(RefDataCheckTest, ShippedTablesPass) {
    // Two separate checks: the load must log no error, and the check over the loaded rows must
    // then find no problem in what they say.
    EXPECT_EQ(LoadEverything(), 0u);
    const auto problems = RefDataCheck::Run();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(RefDataCheckTest, ShippedTablesStayWellInsideTheDoubleRange) {
    LoadEverything();
    const EconomyBounds b = EconomyBounds::Compute();
    // Headroom for a later tuning pass: every extreme at least four times below the limit.
    for (double amount : {b.maxGain, b.maxUpgradeCost, b.maxUnlockCost, b.maxTotalIncome,
                          b.maxOfflineOffer, b.maxTimeWarp, b.maxSpinCash, b.maxMissionTarget}) {
        // The largest double is about 1.797e308 and a quarter of that is about 4.49e307, so an
        // amount below 4.4e307 can still grow fourfold without overflowing.
        EXPECT_LT(amount, 4.4e307);
    }
    // Every boost stacked offline does not fit at the last floors: told as a caution.
    const auto cautions = RefDataCheck::Cautions();
    ASSERT_EQ(cautions.size(), 1u);
    EXPECT_NE(cautions[0].find("offline reward"), std::string::npos) << cautions[0];
    EXPECT_GT(b.minPriceFactor, 0.5f);
    EXPECT_GT(b.minTimeFactor, 0.0f);
    EXPECT_EQ(b.boostMultipleSum, 1691.0);  // 2 + 4 + 5 + ... + 1000: every kind has its row
}

// The economy's powers of ten set how many floors fit a double: the shipped 300 floors are at
// the ceiling, so a new world has to replace one rather than follow the last.
TEST_F(RefDataCheckTest, TheFloorCeilingIsWhereTheTenfoldGrowthPassesADouble) {
    LoadEverything();
    const RefDataCheck::FloorCeiling c = RefDataCheck::Ceiling();
    EXPECT_EQ(c.floors, 300);
    // A factory has ten floors, so the next one would end at floor 310. A ceiling from 300 to 309
    // means that the 300 shipped floors fit and a whole further factory does not.
    EXPECT_GE(c.ceiling, 300) << "the shipped tables fit";
    EXPECT_LT(c.ceiling, 310) << "not one factory more: the gain of floor 310 would be 1e309";
    EXPECT_NE(c.Explain().find("No room for another factory"), std::string::npos) << c.Explain();
}

// One edit to one table and the message it must lead to. The edit works on the text, not on loaded
// rows, so each broken copy goes through the parser and the loader before it is checked.
struct BrokenCase {
    const char* table;
    Edit edit;
    const char* expected;  // a fragment of one problem line
};

TEST_F(RefDataCheckTest, BrokenCopiesFailWithAClearMessage) {
    const BrokenCase cases[] = {
        {"floor", DropRows("15"), "floor: row 17 has FloorID 16, expected 15"},
        {"floor", SetCell("13", "Factory", "1"), "floor 13: Factory 1, expected 2"},
        {"floor", SetCell("7", "ProductType", "Goat"), "floor 7: ProductType must be"},
        {"floor", DropRows("296", true), "floor: the last factory has 5 floors"},
        {"floor", SetCell("300", "GrindRate", "2000000000"),
         "economy: the upgrade price of floor 300"},
        {"floor", DropRows("1", true), "floor: the table is empty or missing"},
        {"world", SetCell("105", "Index", "106"), "world 106: expected world 105"},
        {"world", SetCell("102", "StartFactory", "8"), "world 102: StartFactory 8, expected 7"},
        {"world", SetCell("103", "Index", "104"), "world 104: expected world 103"},
        {"world", DropRows("105"), "world: the worlds end at factory 24"},
        // Cells of the int maximum: the next id and factory are counted past it, not wrapped.
        {"world", SetCell("105", "Index", "2147483647"), "world 2147483647: expected world 105"},
        {"world", SetCell("105", "EndFactory", "2147483647"),
         "world: the worlds end at factory 2147483647"},
        {"map", SetCell("3", "MapName", "../evil"), "map 3: MapName \"../evil\" is not a safe"},
        {"map", DropRows("30"), "map: no row for factory 30"},
        {"producespeed", DropRows("25"), "producespeed: no row for level 25"},
        {"ceo", SetCell("1", "Skills", "1,99"), "ceo 1: skill 99 is not in the ceoskill table"},
        {"ceo", SetCell("2", "Skills", "2;3"), "ceo 2: Skills piece \"2;3\" is not a skill key"},
        {"ceo", SetCell("3", "Icon", "UI/ceo_3"), "ceo 3: Icon \"UI/ceo_3\" is not a safe"},
        {"ceoskill", SetCell("13", "Add", "1e8"), "economy: the gain per product of floor"},
        {"ceoskill", SetCell("4", "Add", "-0.3"), "prices must stay above 0"},
        {"ceoskill", SetCell("3", "Add", "600"), "economy: the offline window's offer"},
        {"boost", SetCell("2", "Multiple", "2"),
         "boost 2: Boost_x4 has the multiple 2 of "
         "Boost_x2"},
        {"shop", SetCell("13", "Value", "42"), "shop 13: gives boost 42"},
        {"shop", SetCell("1", "UnLockType", "None"), "shop 1: a time warp must cost diamonds"},
        {"shop", SetCell("2", "UnLockType", "Task"), "shop 2: waits for task 30"},
        {"shop", SetCell("4", "Value", "2000000000"), "economy: the largest time warp"},
        {"spin", SetCell("8", "Value", "2000000000"), "economy: the largest cash spin"},
        {"mission", SetCell("1", "FactorId", "99"), "mission 1: ReachFloor needs a factory"},
        {"mission", SetCell("2", "MissionType", "Earn"), "mission 2: Earn has no shared counter"},
        {"mission", SetCell("4", "FactorId", "2"), "mission 4: UnlockFactory counts over all"},
        {"units", DropRows("93", true), "units: 93 rows; amounts up to 1.8E+308 need 103"},
        {"units", SetCell("0", "UnitsID", "1"), "units: row 3 has UnitsID 1, expected 0"},
        {"sign", SetCell("2", "Day", "3"), "sign: row 4 is day 3, expected 2"},
    };
    for (const BrokenCase& c : cases) {
        // Made anew for each case, so every edit starts from the shipped text and the edits do not
        // add up. It has to exist before LoadEverything, which reads the table just written.
        TempAssets assets(true);
        assets.WriteTable(c.table, c.edit(assets.ReadTable(c.table)));
        LoadEverything();  // a broken copy may also log while loading
        const auto problems = RefDataCheck::Run();
        bool found = false;
        for (const auto& problem : problems) {
            // One edit can cause several problems, so it is enough that any one line contains the
            // fragment. The others are not checked here, but they are printed when the expected
            // one is absent.
            found = found || problem.find(c.expected) != std::string::npos;
        }
        // EXPECT rather than ASSERT, so that one failing case does not keep the later ones from
        // running.
        EXPECT_TRUE(found) << c.table << ": expected \"" << c.expected << "\" among\n"
                           << Joined(problems);
    }
}

}  // namespace
