/*
 * Gives each economy test its own store, clock, random seed and bus, and records what the model
 * sends out. SetUp swaps the process-wide parts for test ones and TearDown puts them back; between
 * the two a test loads the tables, starts the managers and then drives the floors with Play.
 * Restart and Crash rebuild the managers over the same store, so they show what was really saved.
 * BusLog and ServiceLog collect messages and service calls in order for the test to check.
 */
#include "ModelTestEnv.h"

#include <stdexcept>

#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/GradeMgr.h"
#include "game/model/GuideMgr.h"
#include "game/model/MissionMgr.h"
#include "game/model/ModelReset.h"
#include "game/model/OfflineMgr.h"
#include "game/model/ScoreMgr.h"
#include "game/model/ShopMgr.h"
#include "game/model/SignMgr.h"
#include "game/model/SpinMgr.h"
#include "game/model/TaskMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefTask.h"

// ---- BusLog

BusLog::BusLog(std::initializer_list<SendType> types) {
    for (SendType type : types) {
        // Each listener has its own heap allocation, so the pointer registered on the bus stays
        // valid when the vector grows.
        listeners_.push_back(std::make_unique<Listener>(Listener{this, type}));
        Send::RegisterMsg(type, BroadcastCallBack(listeners_.back().get(), &Listener::On));
    }
}

BusLog::~BusLog() {
    // A log may be destroyed when no bus exists; there is then nothing to unregister from.
    if (!Send::HasInstance()) {
        return;
    }
    for (const auto& listener : listeners_) {
        Send::UnregisterMsg(listener->type, BroadcastCallBack(listener.get(), &Listener::On));
    }
}

std::vector<BoxArray> BusLog::Of(SendType type) const {
    std::vector<BoxArray> payloads;
    for (const Entry& entry : entries_) {
        if (entry.type == type) {
            payloads.push_back(entry.objs);
        }
    }
    return payloads;
}

std::size_t BusLog::Count(SendType type) const {
    return Of(type).size();
}

std::vector<SendType> BusLog::Types() const {
    std::vector<SendType> types;
    for (const Entry& entry : entries_) {
        types.push_back(entry.type);
    }
    return types;
}

// ---- ServiceLog

void ServiceLog::Install() {
    GameServices& slots = GameServices::Get();
    // The slots capture this log by pointer, so they must be reset before it is destroyed;
    // TearDown does that.
    slots.openOfflineWindow = [this](std::int64_t off) { offlineWindows.push_back(off); };
    slots.showTip = [this](const std::string& text) { tips.push_back(text); };
    slots.showRateWindow = [this](int floorId, int lv) { rateChecks.emplace_back(floorId, lv); };
    slots.designEvent = [this](const std::string& name) { designEvents.push_back(name); };
    slots.hapticPulse = [this](HapticKind kind) { haptics.push_back(kind); };
}

// ---- TestAssets

TestAssets::TestAssets() {
    std::random_device seed;
    // Two random draws in the name keep test processes running at the same time out of each
    // other's folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("hw_model_" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(dir_ / "refdata");
    std::filesystem::copy(std::filesystem::path(HW_SOURCE_ASSETS_DIR) / "refdata", dir_ / "refdata",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    engine::Resources::SetRoot(dir_);
    engine::Resources::ClearCache();
}

TestAssets::~TestAssets() {
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    engine::Resources::ClearCache();
    // The error code overload reports a failed delete without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void TestAssets::WriteTable(const std::string& name, const std::string& headerAndRows) {
    // The stream is a temporary: it closes at the end of this statement, so the file is complete
    // before the cache is cleared. Rows already loaded stay until LoadTables runs again.
    std::ofstream(dir_ / "refdata" / (name + ".txt"), std::ios::binary)
        << name << " table for a test\n"
        << headerAndRows;
    engine::Resources::ClearCache();
}

// ---- ModelTest

void ModelTest::SetUp() {
    quiet_ = std::make_unique<engine::LogCapture>();
    previousPrefs_ = engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
    scopedClock_ = std::make_unique<engine::ScopedClock>(clock);
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    // A fixed seed makes random results repeat from run to run.
    engine::Random::InitState(12345);
    GameServices::Reset();
    services.Install();
    ResetModel();
    RefDataMgr::ClearAll();
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
}

void ModelTest::TearDown() {
    // Every post of every test carried exactly the payload its message lists.
    EXPECT_FALSE(quiet_->Contains(engine::LogLevel::Error, "wrong payload"));
    // The model goes first, while the test's World, store and clock are still in place.
    ResetModel();
    world.reset();
    RefDataMgr::ClearAll();
    GameServices::Reset();
    scopedClock_.reset();
    engine::Prefs::SetBackend(std::move(previousPrefs_));
    quiet_.reset();
}

void ModelTest::ResetModel() {
    ModelReset::ResetAll();  // the same list the game's next run resets
    Send::ResetForTests();
}

void ModelTest::LoadTables(bool withSignAndTask) {
    engine::LogCapture quiet;
    RefDataMgr::ClearAll();
    RefDataMgr::Instance().InitNow();
    if (withSignAndTask) {
        RefDataMgr::Instance().LoadGeneric(RefSign::cacheMap);
        RefDataMgr::Instance().LoadGeneric(RefTask::cacheMap);
    }
}

void ModelTest::StartModel() {
    GradeMgr::Instance().Init();
    CurrencyMgr::Instance().Init();
    ScoreMgr::Instance().Init();
    ShopMgr::Instance().Init();
    TaskMgr::Instance().Init();
    SignMgr::Instance().Init();
    CEOMgr::Instance().Init();
    FactoryMgr::Instance().Init();
    SpinMgr::Instance().Init();
    MissionMgr::Instance().Init();
    BoostMgr::Instance().Init();
    OfflineMgr::Instance().Init();
    GuideMgr::Instance().Init();
}

void ModelTest::Restart() {
    ResetModel();
    // Tables, clock, services and store are left alone; only the singletons and the World are new.
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
    StartModel();
}

void ModelTest::Crash() {
    // Must come before Restart, or the new managers would read uncommitted values.
    engine::Prefs::DiscardPending();
    Restart();
}

void ModelTest::Play(float seconds, float frame) {
    FactoryMgr& factories = FactoryMgr::Instance();
    // Adding a half rounds to the nearest frame: 0.6767 s in frames of 0.01 s gives 68, not 67.
    // The wall clock doesn't move here; tests call AdvanceClock for that.
    const auto frames = static_cast<long>(seconds / frame + 0.5f);
    for (long i = 0; i < frames; ++i) {
        factories.m_Update(frame);
    }
}

FloorInfo& ModelTest::Floor(int floorId) {
    const RefFloor* row = RefFloor::cacheMap.Find(floorId);
    FactoryInfo* factory = row ? FactoryMgr::Instance().GetInfo(row->Factory) : nullptr;
    FloorInfo* floor = factory ? factory->GetFloorInfo(floorId) : nullptr;
    if (floor == nullptr) {
        throw std::logic_error("no floor " + std::to_string(floorId));
    }
    return *floor;
}

void ModelTest::SetFloorLv(int floorId, int lv) {
    FloorInfo& floor = Floor(floorId);
    // The level is set first because the later steps compute from it: at level 1, floor 1 makes 20
    // every 2 s, so the total becomes 10 a second.
    floor.SetLv(lv);
    floor.RefreshData();
    FactoryMgr::Instance().CheckSecondIncome();
}
