// Rows from raw tables: keys, line numbers, replacement, typed readers and their messages.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefEnums.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefRow.h"
#include "game/refdata/RefWorld.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// A row class for the tests: key column "Key", reads "Name".
class RefProbe : public RefRow<RefProbe> {
public:
    static constexpr std::string_view kClassName = "RefProbe";
    std::string Name;
    // The column whose cell becomes the registry key. It is separate from the row id, which is the
    // first cell of the line.
    std::string GetFirstKeyName() const override { return "Key"; }
    void LoadByLine(const TableRow& row, int rowLine) override {
        // Has to come before the readers: GetString takes its cells from the row that this call
        // makes current.
        RefBase::LoadByLine(row, rowLine);
        Name = GetString("Name");
    }
};

// A row class that reads nothing by itself, for the reader tests.
class RefBlank : public RefRow<RefBlank> {
public:
    // The reader messages quote this text, so the expected lines say RefProbe although the class
    // is RefBlank.
    static constexpr std::string_view kClassName = "RefProbe";
};

RawTable Parse(const std::string& body) {
    return D2TableMgr::LoadTableByText("probe", "free\n" + body, 2, 3);
}

// Turns parsed tables into row objects. RefProbe is cleared by its own call beside ClearAll,
// because its registry is static and keys such as 0 and 1 come back in several tests.
class RowLoading : public ::testing::Test {
protected:
    void SetUp() override {
        RefProbe::Clear();
        RefDataMgr::ClearAll();
    }
    void TearDown() override {
        RefProbe::Clear();
        RefDataMgr::ClearAll();
    }
    LogCapture quiet_;  // tests that read the log capture their own
};

TEST_F(RowLoading, LineIsThreePlusTheIndexAmongKeptRows) {
    LogCapture log;
    // Row ids 1..6 with a repeated id "2" and a blank line: kept rows are 1,2,3,4,5,6.
    const RawTable table = Parse(
        "Id\tKey\tName\n1\t10\ta\n2\t20\tb\n2\t99\tdropped\n\n3\t30\tc\n4\t40\td\n"
        "5\t50\te\n6\t60\tf\n");
    ASSERT_TRUE(D2TableMgr::LoadByTable(RefProbe::cacheMap, table));
    // The second row with id 2 is dropped before keys are looked at, so key 99 is not stored.
    ASSERT_EQ(RefProbe::cacheMap.size(), 6u);
    EXPECT_EQ(RefProbe::cacheMap.Find(10)->line, 3);
    // Index 4 among the kept rows gives 3 + 4 = 7, although the row stands on the ninth line of
    // the text: the dropped row and the empty line are not counted.
    EXPECT_EQ(RefProbe::cacheMap.Find(50)->line, 7);  // the 5th data row
    EXPECT_EQ(RefProbe::cacheMap.Find(60)->line, 8);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LoadTable:<probe> end !!! cnt:6"));
    EXPECT_EQ(RefBase::lineValue, nullptr);
}

TEST_F(RowLoading, SameKeyInDifferentRowsLastWinsInPlace) {
    // The row ids a, b and c differ, so the parser keeps all three rows. The clash is between Key
    // cells and is settled on storing, where the later row wins; for a repeated row id the first
    // one stays.
    const RawTable table = Parse("Id\tKey\tName\na\t1\tfirst\nb\t2\tother\nc\t1\tlast\n");
    D2TableMgr::LoadByTable(RefProbe::cacheMap, table);
    ASSERT_EQ(RefProbe::cacheMap.size(), 2u);
    EXPECT_EQ(RefProbe::cacheMap.Find(1)->Name, "last");
    EXPECT_EQ(RefProbe::cacheMap.begin()->first, 1);  // keeps its first position
}

TEST_F(RowLoading, ReplacedRowsStayAliveUntilCleared) {
    D2TableMgr::LoadByTable(RefProbe::cacheMap, Parse("Id\tKey\tName\na\t1\told\n"));
    // A plain pointer into the registry, taken before the same key is loaded again without a clear
    // in between.
    const RefProbe* old = RefProbe::cacheMap.Find(1);
    D2TableMgr::LoadByTable(RefProbe::cacheMap, Parse("Id\tKey\tName\na\t1\tnew\n"));
    EXPECT_NE(RefProbe::cacheMap.Find(1), old);
    EXPECT_EQ(old->Name, "old");  // still a valid object
}

TEST_F(RowLoading, KeyCellsConvertByKeyType) {
    struct Case {
        std::string cell;
        int key;
    };
    for (const Case& c : {Case{"42", 42}, Case{"-3", -3}, Case{"+8", 8}, Case{"abc", 0},
                          Case{"4.5", 0}, Case{"", 0}, Case{"99999999999", 0}}) {
        // A sign with digits converts; text, a fraction, an empty cell and a value too large for
        // int all become 0. So 99999999999 is neither clamped nor wrapped.
        EXPECT_EQ(D2TableMgr::ConvertKey<int>(c.cell), c.key) << c.cell;
    }
    EXPECT_EQ(D2TableMgr::ConvertKey<std::string>("Fish"), "Fish");
    // Enum keys match without regard to case, unlike enum cells, where "reachfloor" is refused.
    EXPECT_EQ(D2TableMgr::ConvertKey<ProductType>("sheep"), ProductType::Sheep);
    EXPECT_EQ(D2TableMgr::ConvertKey<ProductType>("Goat"), ProductType{});
    // A well-formed 1.5 still gives 0.0: for a double key the converter returns the default value.
    EXPECT_EQ(D2TableMgr::ConvertKey<double>("1.5"), 0.0);

    // A whole table under text keys, and rows whose key cell is not a number under key 0.
    RefCacheMap<std::string, RefProbe> byName;
    // The key type of the map decides the conversion, so the same row class can be stored under
    // text.
    D2TableMgr::LoadByTable(byName, Parse("Id\tKey\tName\na\tx\t1\nb\ty\t2\n"));
    ASSERT_NE(byName.Find("y"), nullptr);
    EXPECT_EQ(byName.Find("y")->Name, "2");
    D2TableMgr::LoadByTable(RefProbe::cacheMap, Parse("Id\tKey\tName\na\tseven\tz\n"));
    ASSERT_NE(RefProbe::cacheMap.Find(0), nullptr);
    EXPECT_EQ(RefProbe::cacheMap.Find(0)->Name, "z");
}

TEST_F(RowLoading, MissingKeyColumnStoresUnderTheDefaultKey) {
    LogCapture log;
    // With no Key column the row goes under 0, the default int, and its other cells are still
    // read.
    D2TableMgr::LoadByTable(RefProbe::cacheMap, Parse("Id\tName\na\tz\n"));
    ASSERT_NE(RefProbe::cacheMap.Find(0), nullptr);
    EXPECT_EQ(RefProbe::cacheMap.Find(0)->Name, "z");
}

TEST_F(RowLoading, GetRefOfAMissingKeyLogsTheLookupError) {
    LogCapture log;
    // SetUp has emptied the registry, so this key is missing whatever the shipped table holds.
    EXPECT_EQ(RefFloor::GetRef(7), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "error RefFloor key:7");
    log.Clear();
    EXPECT_EQ(RefWorld::GetRef(-1), nullptr);
    EXPECT_EQ(log.Lines().at(0).text, "error RefWorld key:-1");
}

TEST_F(RowLoading, FloorRowReadsItsColumns) {
    LogCapture log;
    D2TableMgr::LoadByTable(
        RefFloor::cacheMap,
        D2TableMgr::LoadTableByText("floor",
                                    "floor table\n"
                                    "FloorID\tFactory\tGrindRate\tUnlockTime\tProductType\t"
                                    "ProductID\n"
                                    "1\t1\t10\t0\tFish\t1\n"
                                    "2\t1\t12\t2.5\tCow\t3\n",
                                    2, 3));
    const RefFloor* floor = RefFloor::GetRef(2);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->Factory, 1);
    EXPECT_EQ(floor->GrindRate, 12);
    EXPECT_EQ(floor->UnlockTime, 0.0f);  // a fraction in a whole-number cell reads 0
    EXPECT_EQ(floor->ProductType, ProductType::Cow);
    EXPECT_EQ(floor->ProductID, 3);
    EXPECT_EQ(RefFloor::GetRef(1)->UnlockTime, 0.0f);
    EXPECT_EQ(RefFloor::TableName(), "floor");
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "表\"RefFloor\"：第4行第UnlockTime列数据填写错误: 2.5"));
}

TEST_F(RowLoading, WorldNameComesFromTheMapNameColumn) {
    D2TableMgr::LoadByTable(
        RefWorld::cacheMap,
        D2TableMgr::LoadTableByText(
            "world", "w\nIndex\tMapName\tStartFactory\tEndFactory\n101\tHarbor Bay\t1\t6\n", 2, 3));
    ASSERT_NE(RefWorld::GetRef(101), nullptr);
    // The field and its column have different names: WorldName is filled from MapName.
    EXPECT_EQ(RefWorld::GetRef(101)->WorldName, "Harbor Bay");
    EXPECT_EQ(RefWorld::GetRef(101)->EndFactory, 6);
}

// ---- typed readers

class TypedReaders : public ::testing::Test {
protected:
    // Makes one row current without parsing a table. The cells move into row_ first because the
    // readers run after this call returns, when a temporary row would be gone. The line number
    // matters only for the messages.
    void Load(TableRow cells, int line = 9) {
        row_ = std::move(cells);
        probe_.LoadByLine(row_, line);
    }
    // lineValue is static and must not go on pointing at row_ once the fixture is destroyed.
    void TearDown() override { RefBase::lineValue = nullptr; }
    RefBlank probe_;
    TableRow row_;
};

TEST_F(TypedReaders, NumbersParseOrReadZeroWithAnErrorLine) {
    struct Case {
        std::string cell;
        int asInt;
        float asFloat;
    };
    // The int reader takes neither fraction nor exponent, so 2.5 and 1e3 give 0 there. 2147483648
    // is one above the largest 32-bit int but fits a float exactly; 1e39 is too large even for
    // float, and inf and nan are refused.
    const Case cases[] = {
        {"12", 12, 12.0f},   {"-7", -7, -7.0f},  {"+4", 4, 4.0f},
        {"", 0, 0.0f},       {"2.5", 0, 2.5f},   {"-0.25", 0, -0.25f},
        {"1e3", 0, 1000.0f}, {".5", 0, 0.5f},    {"1,5", 0, 0.0f},
        {"abc", 0, 0.0f},    {"12abc", 0, 0.0f}, {"2147483648", 0, 2147483648.0f},
        {"inf", 0, 0.0f},    {"nan", 0, 0.0f},   {"1e39", 0, 0.0f},
        {"--1", 0, 0.0f},    {"+-1", 0, 0.0f},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Load({{"V", c.cell}});
        const int asInt = probe_.GetInt("V");
        const bool intReadable = log.Lines().empty();
        EXPECT_EQ(asInt, c.asInt) << "\"" << c.cell << "\"";
        // Emptied between the two readers so that each is judged alone: 2.5 logs an error for
        // GetInt but not for GetFloat.
        log.Clear();
        const float asFloat = probe_.GetFloat("V");
        const bool floatReadable = log.Lines().empty();
        EXPECT_EQ(asFloat, c.asFloat) << "\"" << c.cell << "\"";
        EXPECT_EQ(probe_.GetString("V"), c.cell);
        // A cell that is not a number of the reader's kind says so, naming its place.
        const bool isInt = c.cell.empty() || std::to_string(c.asInt) == c.cell ||
                           std::string("+").append(std::to_string(c.asInt)) == c.cell;
        // A cell counts as a whole number if printing asInt gives the cell back, with or without a
        // plus. "+4" matches in the second form; "2.5" has asInt 0, which prints as "0", so an
        // error line is expected.
        EXPECT_EQ(intReadable, isInt) << "\"" << c.cell << "\"";
        // A result of 0 can stand for failure because no case holds a written zero; a cell "0"
        // would break this rule.
        EXPECT_EQ(floatReadable, c.cell.empty() || c.asFloat != 0.0f) << "\"" << c.cell << "\"";
        if (!floatReadable) {
            EXPECT_EQ(log.Lines().at(0).text, "表\"RefProbe\"：第9行第V列数据填写错误: " + c.cell);
            EXPECT_EQ(log.Lines().at(0).level, LogLevel::Error);
        }
    }
}

TEST_F(TypedReaders, CellsFromTheIssueListLogAndReadZero) {
    for (const char* cell : {"abc", "2.5", "1e308", "0x10"}) {
        LogCapture log;
        Load({{"GrindRate", cell}}, 5);
        EXPECT_EQ(probe_.GetInt("GrindRate"), 0) << cell;
        ASSERT_EQ(log.Lines().size(), 1u) << cell;
        // The result is 0 in each case, so only this line tells a refused 0x10 from a cell that
        // really holds 0.
        EXPECT_EQ(log.Lines()[0].text,
                  std::string("表\"RefProbe\"：第5行第GrindRate列数据填写错误: ") + cell);
    }
}

TEST_F(TypedReaders, AbsentColumnLogsAndReadsTheDefault) {
    LogCapture log;
    Load({{"Other", "1"}}, 7);
    EXPECT_EQ(probe_.GetInt("Speed"), 0);
    EXPECT_EQ(probe_.GetFloat("Speed"), 0.0f);
    EXPECT_EQ(probe_.GetString("Speed"), "");
    // The default of BoostType is a real entry, so the value alone does not show that the column
    // was absent.
    EXPECT_EQ(probe_.GetEnum<BoostType>("Speed"), BoostType::Boost_x2);
    // Four reader calls, four lines, all with the same text: it ends after the colon because there
    // is no cell to quote.
    ASSERT_EQ(log.Lines().size(), 4u);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_EQ(line.text, "表\"RefProbe\"：第7行第Speed列数据填写错误: ");
    }
}

TEST_F(TypedReaders, EnumCellsByNameOrNumber) {
    LogCapture log;
    struct Case {
        std::string cell;
        MissionType value;
        bool logs;
    };
    const Case cases[] = {
        {"ReachFloor", MissionType::ReachFloor, false},
        {"200", MissionType::Earn, false},
        {"", MissionType::Null, false},
        {"reachfloor", MissionType::Null, true},  // names are case-sensitive in cells
        {"Earning", MissionType::Null, true},
        {"7", MissionType::Null, true},  // a number that names no value
    };
    for (const Case& c : cases) {
        log.Clear();
        Load({{"MissionType", c.cell}});
        EXPECT_EQ(probe_.GetEnum<MissionType>("MissionType"), c.value) << c.cell;
        // An empty cell gives Null silently, while an unknown name or number gives the same Null
        // with one error line.
        EXPECT_EQ(log.Lines().size(), c.logs ? 1u : 0u) << c.cell;
    }
    log.Clear();
    Load({{"MissionType", "Earning"}});
    probe_.GetEnum<MissionType>("MissionType");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    // This message names the column, the enum type and the cell but, unlike the number readers, no
    // row class and no line.
    EXPECT_EQ(log.Lines()[0].text,
              "字段名MissionType:填写错误 MissionType枚举不存在Earning这个值, 将返回一个默认值");
}

TEST_F(TypedReaders, ReadersOutsideALoadTreatEveryColumnAsAbsent) {
    LogCapture log;
    // No row is current now, so the reader has to treat the null pointer as a missing column and
    // not follow it.
    RefBase::lineValue = nullptr;
    EXPECT_EQ(probe_.GetInt("A"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
