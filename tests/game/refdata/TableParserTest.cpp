// The text-table parser: line numbering, blank lines, header, cells and row ids.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/framework/LocalAssetMgr.h"
#include "game/refdata/D2TableMgr.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Feeds short table texts to the parser and checks the rows, cells and log lines that come out.
// The two numbers in each call are the header's line and the first data line, counted from 1, so 2
// and 3 fit a table with one free line on top. A parsed table keeps its rows in file order and is
// also searched by row id. Cell does that search and returns a marker text for an absent row or
// column, so a failed comparison shows which of them was missing.
std::string Cell(const RawTable& table, const std::string& id, const std::string& column) {
    const TableRow* row = table.Find(id);
    if (row == nullptr) {
        return "<no row>";
    }
    auto it = row->find(column);
    return it == row->end() ? "<no column>" : it->second;
}

// Ends with a newline, so a test can append a fifth line to it directly.
const char* kFloorSample =
    "floor table\n"
    "FloorID\tFactory\tGrindRate\tUnlockTime\tProductType\tProductID\n"
    "1\t1\t10\t0\tFish\t1\n"
    "2\t1\t12\t5\tFish\t1\n";

TEST(TableParser, ReadsTheSampleTable) {
    LogCapture log;
    const RawTable table = D2TableMgr::LoadTableByText("floor", kFloorSample, 2, 3);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.rows()[0].first, "1");
    EXPECT_EQ(table.rows()[1].first, "2");
    EXPECT_EQ(Cell(table, "2", "GrindRate"), "12");
    EXPECT_EQ(Cell(table, "2", "ProductType"), "Fish");
    EXPECT_EQ(table.rows()[0].second.size(), 6u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(TableParser, CrLfParsesLikeLf) {
    std::string crlf;
    // Puts a carriage return before each line feed and leaves the rest as it is, so any difference
    // between the two tables comes from the line ends.
    for (const char* c = kFloorSample; *c; ++c) {
        if (*c == '\n') {
            crlf += '\r';
        }
        crlf += *c;
    }
    const RawTable lf = D2TableMgr::LoadTableByText("floor", kFloorSample, 2, 3);
    const RawTable cr = D2TableMgr::LoadTableByText("floor", crlf, 2, 3);
    ASSERT_EQ(cr.size(), lf.size());
    for (size_t i = 0; i < lf.size(); ++i) {
        EXPECT_EQ(cr.rows()[i].first, lf.rows()[i].first);
        EXPECT_EQ(cr.rows()[i].second, lf.rows()[i].second);
    }
    EXPECT_EQ(Cell(cr, "1", "ProductID"), "1");  // no carriage return left in the last cell
}

TEST(TableParser, EmptyLinesAreNotCountedButBlankLinesAre) {
    LogCapture log;
    // Pieces: 1 free, 2 header, (empty: dropped), 3 row a, 4 "\r" (counted, skipped),
    // 5 "  \t " (counted, skipped), 6 a row without TAB -> the empty-line error names line 6.
    const std::string text = "free\nA\tB\n\na\t1\n\r\n  \t \nlonely\nb\t2\n";
    const RawTable table = D2TableMgr::LoadTableByText("t", text, 2, 3);
    // The faulty line costs only itself: the parse goes on, and row b after it is still read.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(Cell(table, "a", "B"), "1");
    EXPECT_EQ(Cell(table, "b", "B"), "2");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "这是一个空行,表:t , 行:6");
}

TEST(TableParser, RowWithoutTabIsARowInAOneColumnTable) {
    LogCapture log;
    // The number of header columns decides: with one column a line without a tab is a full row,
    // while in the two-column table above it is an error.
    const RawTable table = D2TableMgr::LoadTableByText("one", "free\nPart\nK\nM\n", 2, 3);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(Cell(table, "M", "Part"), "M");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(TableParser, CellsAreTrimmedMissingCellsEmptyAndLoggedExtraCellsIgnored) {
    LogCapture log;
    const std::string text = "free\n Id \t Name\t Value \n7\t  spaced out  \n8\tx\t3\textra\n";
    const RawTable table = D2TableMgr::LoadTableByText("t", text, 2, 3);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(Cell(table, "7", "Name"), "spaced out");
    EXPECT_EQ(Cell(table, "7", "Value"), "");
    EXPECT_EQ(Cell(table, "8", "Value"), "3");
    EXPECT_EQ(table.Find("8")->size(), 3u);
    // The one error belongs to row 7, which has 2 of 3 cells. Row 8 has a fourth cell, which is
    // dropped without a log line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "ParseTable row cut short, name:t, line:3: 2 of 3 cells; the "
                             "missing ones read as empty"));
}

// A table file cut inside a row (a damaged install): the rows before the cut load, and the
// cut row says so, so a table that lost its end never loads without a word.
TEST(TableParser, AFileCutInsideARowSaysWhere) {
    const std::string floor = std::string(kFloorSample) + "3\t2\t1";
    LogCapture log;
    const RawTable table = D2TableMgr::LoadTableByText("floor", floor, 2, 3);
    EXPECT_EQ(table.size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "ParseTable row cut short, name:floor, line:5: 3 of 6 cells"));
}

TEST(TableParser, RowIdIsTheFirstCellAsWritten) {
    const RawTable table = D2TableMgr::LoadTableByText("t", "free\nId\tV\n 5 \ta\n5\tb\n", 2, 3);
    ASSERT_EQ(table.size(), 2u);  // " 5 " and "5" are different ids
    EXPECT_EQ(table.rows()[0].first, " 5 ");
    EXPECT_EQ(Cell(table, " 5 ", "Id"), "5");  // the cell itself is trimmed
}

TEST(TableParser, RepeatedRowIdKeepsTheFirstAndLogs) {
    LogCapture log;
    const RawTable table =
        D2TableMgr::LoadTableByText("floor", "free\nId\tV\n1\tfirst\n2\tx\n1\tsecond\n", 2, 3);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(Cell(table, "1", "V"), "first");
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string& line = log.Lines()[0].text;
    EXPECT_NE(line.find("name:floor"), std::string::npos) << line;
    EXPECT_NE(line.find("id:1"), std::string::npos) << line;
    EXPECT_NE(line.find("line:5"), std::string::npos) << line;
}

TEST(TableParser, DataBeforeTheHeaderStopsTheParse) {
    LogCapture log;
    // The header is expected on line 4, but line 3 already holds data.
    const RawTable table = D2TableMgr::LoadTableByText("t", "free\nx\n1\t2\nId\tV\n", 4, 3);
    EXPECT_TRUE(table.empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "ParseTable fieldCnt null(fieldLine: 4), name: t");
}

TEST(TableParser, HeaderOnlyAndEmptyTextGiveEmptyTablesAndAnError) {
    // Empty text, a header alone, a free line alone, and a header followed by blank lines all end
    // the same way: no rows and exactly one error. The capture is made inside the loop, so each
    // text is counted on its own.
    for (const char* text : {"", "free\nId\tV\n", "free only", "free\nId\tV\n\r\n \t\n"}) {
        LogCapture log;
        EXPECT_TRUE(D2TableMgr::LoadTableByText("t", text, 2, 3).empty()) << text;
        ASSERT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "ParseTable no data rows, name:t")) << text;
    }
}

TEST(TableParser, LinesBeforeContentOtherThanTheHeaderAreIgnored) {
    const RawTable table =
        D2TableMgr::LoadTableByText("t", "free\nId\tV\nnote\tignored\n1\ta\n", 2, 4);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(Cell(table, "1", "V"), "a");
}

TEST(TableParser, RepeatedColumnReadsTheFirstAndLogsOnce) {
    LogCapture log;
    const RawTable table = D2TableMgr::LoadTableByText("t", "free\nId\tV\tV\n1\ta\tb\n", 2, 3);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(Cell(table, "1", "V"), "a");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(TableParser, NoBreakSpacesAreTrimmedFromCellsAndHeaders) {
    // The two UTF-8 bytes of a no-break space. Trimming has to match them as a pair: 0xC2 also
    // begins other characters, so removing it alone would damage text.
    const std::string nbsp = "\xC2\xA0";
    const RawTable table = D2TableMgr::LoadTableByText(
        "t", "free\nId\t" + nbsp + "V " + nbsp + "\n1\t" + nbsp + " 12" + nbsp + nbsp + "\n", 2, 3);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(Cell(table, "1", "V"), "12");
    EXPECT_EQ(CellParse::Trim(nbsp + "a" + nbsp + "b" + nbsp), "a" + nbsp + "b")
        << "inner ones stay";
    EXPECT_EQ(CellParse::Trim("\xC2"), "\xC2") << "half a character is not white space";
}

TEST(TableParser, AbsentResourceGivesAnEmptyTable) {
    LogCapture log;
    // A null asset gives an empty table without an error from the parser. In a whole load the
    // missing file is reported once, by the loader.
    EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).empty());
    const TextAsset asset{"t", std::make_shared<const std::string>("free\nId\n1\n")};
    EXPECT_EQ(D2TableMgr::LoadTable(&asset, 2, 3).size(), 1u);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
