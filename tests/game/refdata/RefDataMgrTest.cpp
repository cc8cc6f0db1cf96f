// Loading whole tables: log lines, missing tables, the start-up order and the routine form.

#include <gtest/gtest.h>

#include <stdexcept>

#include "TempAssets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "game/framework/LocalAssetMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefTask.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Checks how whole tables get from text into the static registries, the cacheMap of each row
// class: by a single load, by InitNow in one call, and by the Init routine stepped frame by frame
// on a host component. The results are read from the registries and from captured log lines, whose
// order shows the order of loading. Both the registries and the count of pending loads outlive a
// test, so the fixture clears before and after each one. The count must be back at zero after a
// load, because the table routine waits for it.
class RefDataMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        RefDataMgr::ClearAll();
        engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    }
    void TearDown() override { RefDataMgr::ClearAll(); }
    LogCapture quiet_;  // tests that read the log capture their own

    // The text of the information lines, in order.
    static std::vector<std::string> InfoLines(const LogCapture& log) {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) {
            if (line.level == LogLevel::Info) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }
};

// Adds nothing to the base class; it is there because a routine has to be started on a component.
struct Host : engine::Component {};

// A row class that fails while reading its cells.
class RefThrow : public RefRow<RefThrow> {
public:
    // The table name follows the class name without "Ref" and in lower case, so this class reads
    // the table "throw" that the test writes.
    static constexpr std::string_view kClassName = "RefThrow";
    std::string GetFirstKeyName() const override { return "Id"; }
    void LoadByLine(const TableRow& row, int rowLine) override {
        // The base class takes the row first, so the exception comes in the middle of a load and
        // not before it has begun.
        RefBase::LoadByLine(row, rowLine);
        throw std::runtime_error("broken row class");
    }
};

// The order counts: the start-up tests compare this list with the log position by position, so a
// table added to the start-up must be added here at the same place.
const std::vector<std::string> kStartupTables = {"shop",  "units",        "world", "map",
                                                 "floor", "producespeed", "spin",  "mission",
                                                 "ceo",   "ceoskill",     "boost", "sign"};

TEST_F(RefDataMgrTest, LoadGenericLogsStartAndEndAndSettlesPendings) {
    TempAssets assets;
    assets.WriteTable("floor",
                      "floor\nFloorID\tFactory\tGrindRate\tUnlockTime\tProductType\tProductID\n"
                      "1\t1\t2\t0\tFish\t1\n2\t1\t2\t0\tFish\t2\n");
    LogCapture log;
    RefDataMgr::Instance().LoadGeneric(RefFloor::cacheMap);
    EXPECT_EQ(InfoLines(log), (std::vector<std::string>{"LoadTable:<floor> start ...",
                                                        "LoadTable:<floor> end !!! cnt:2"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(RefDataMgr::pendings, 0);
    EXPECT_NE(RefFloor::GetRef(2), nullptr);
}

TEST_F(RefDataMgrTest, MissingTableLogsAndLeavesTheRegistryEmpty) {
    TempAssets assets;  // no tables at all
    LogCapture log;
    RefDataMgr::Instance().LoadGeneric(RefFloor::cacheMap);
    // A missing file is reported exactly once, and the load still runs to its end line with a
    // count of 0 instead of stopping half-way.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed Load_RefData from refdata/floor"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LoadTable:<floor> end !!! cnt:0"));
    EXPECT_EQ(RefDataMgr::pendings, 0);
    EXPECT_TRUE(RefFloor::cacheMap.empty());
    log.Clear();
    EXPECT_EQ(RefFloor::GetRef(1), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "error RefFloor key:1"));
}

TEST_F(RefDataMgrTest, RowClassFailureIsReportedAndDoesNotLeaveTheLoadPending) {
    TempAssets assets;
    assets.WriteTable("throw", "free\nId\n1\n");
    LogCapture log;
    // The exception must not leave LoadGeneric: its text ends up in the error line, and the code
    // after the call still runs.
    RefDataMgr::Instance().LoadGeneric(RefThrow::cacheMap);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadTable:<throw> failed: broken row class"));
    EXPECT_EQ(RefDataMgr::pendings, 0);  // the loading screen does not wait for ever
    // This pointer is shared by all row classes, so a failed load has to reset it before another
    // table is read.
    EXPECT_EQ(RefBase::lineValue, nullptr);
    RefThrow::Clear();
}

TEST_F(RefDataMgrTest, RefusedTableNameStillCallsBack) {
    LogCapture log;
    bool called = false;
    // The callback has run by the time Load_RefData returns, for a refused name too. The checks
    // below and the locals captured by reference both rely on that.
    LocalAssetMgr::Instance().Load_RefData("../secret", [&called](const TextAsset* asset) {
        called = true;
        EXPECT_EQ(asset, nullptr);
    });
    EXPECT_TRUE(called);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed Load_RefData from refdata/../secret"));
    bool shipped = false;
    LocalAssetMgr::Instance().Load_RefData("units", [&shipped](const TextAsset* asset) {
        shipped = asset != nullptr && asset->name == "units" && !asset->text->empty();
    });
    EXPECT_TRUE(shipped);
}

TEST_F(RefDataMgrTest, InitBasicLoadsOnlyTheShop) {
    LogCapture log;
    RefDataMgr::Instance().InitBasic();
    EXPECT_FALSE(RefShop::cacheMap.empty());
    EXPECT_TRUE(RefFloor::cacheMap.empty());
    EXPECT_EQ(InfoLines(log).front(), "LoadTable:<shop> start ...");
}

TEST_F(RefDataMgrTest, InitRoutineLoadsTheTablesInOrderOnTheHost) {
    engine::World world;
    Host& host = world.CreateGameObject("Launch").AddComponent<Host>();
    RefDataMgr::Instance().InitBasic();
    const RefShop* firstLoad = RefShop::cacheMap.begin()->second.get();

    // Opened after InitBasic, so the lines of the first shop load are not among those counted
    // below.
    LogCapture log;
    engine::RoutineHandle init = host.StartRoutine(RefDataMgr::Instance().Init(host), "Init");
    // The limit of 100 frames turns a routine that never ends into a failed assertion instead of a
    // test that hangs.
    for (int frame = 0; frame < 100 && init.IsRunning(); ++frame) {
        world.Tick(1.0f / 60.0f);
    }
    ASSERT_FALSE(init.IsRunning());

    std::vector<std::string> expected = {"RefDataMgr Init Start!!!"};
    for (const auto& table : kStartupTables) {
        // The routine form logs just an end line for each table, so 1 + 12 + 1 = 14 lines are due.
        // The row count after "cnt:" is left out, which is why the comparison below looks at the
        // start of each line.
        expected.push_back("LoadTable:<" + table + "> end !!! cnt:");
    }
    expected.push_back("RefDataMgr Init End!!!");
    const auto lines = InfoLines(log);
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];  // starts with
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // The shop was loaded a second time: same keys, new row objects; the old ones stay valid.
    const RefShop* secondLoad = RefShop::cacheMap.begin()->second.get();
    EXPECT_NE(secondLoad, firstLoad);
    EXPECT_EQ(secondLoad->ItemId, firstLoad->ItemId);
    // The sign-in days are loaded (the calendar opens once a day); tasks are not.
    EXPECT_EQ(RefSign::cacheMap.size(), 14u);
    EXPECT_TRUE(RefTask::cacheMap.empty());
    EXPECT_EQ(RefDataMgr::pendings, 0);
}

TEST_F(RefDataMgrTest, TableRoutineWaitsWhileALoadIsPending) {
    engine::World world;
    Host& host = world.CreateGameObject("Launch").AddComponent<Host>();
    RefDataMgr::pendings = 1;  // some other load not parsed yet
    engine::RoutineHandle load =
        host.StartRoutine(RefDataMgr::Instance().Co_LoadGeneric(RefFloor::cacheMap), "floor");
    EXPECT_FALSE(RefFloor::cacheMap.empty());  // the table itself loads in the first step
    // Several frames, to show that the routine keeps waiting as long as the count is not zero,
    // even though its own table is already loaded.
    for (int frame = 0; frame < 5; ++frame) {
        world.Tick(1.0f / 60.0f);
    }
    EXPECT_TRUE(load.IsRunning());
    // The count is looked at again on each tick, so a single frame is enough to finish. This also
    // leaves the shared count at zero for later tests.
    RefDataMgr::pendings = 0;
    world.Tick(1.0f / 60.0f);
    EXPECT_FALSE(load.IsRunning());
}

TEST_F(RefDataMgrTest, InitNowLoadsTheSameTablesWithoutAFrameLoop) {
    LogCapture log;
    RefDataMgr::Instance().InitNow();
    const auto lines = InfoLines(log);
    // Here each table logs a start and an end line between the two Init lines: 2 + 2 * 12 = 26.
    ASSERT_EQ(lines.size(), 2 + 2 * kStartupTables.size());
    EXPECT_EQ(lines.front(), "RefDataMgr Init Start!!!");
    EXPECT_EQ(lines.back(), "RefDataMgr Init End!!!");
    for (size_t i = 0; i < kStartupTables.size(); ++i) {
        EXPECT_EQ(lines[1 + 2 * i], "LoadTable:<" + kStartupTables[i] + "> start ...");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(RefFloor::cacheMap.size(), 300u);
}

}  // namespace
