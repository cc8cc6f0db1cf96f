#pragma once
// ModelTestEnv: what every economy test runs in: an in-memory preference store, a manual wall
// clock, the shipped tables (or a temp assets folder with some tables replaced), a World for
// scene singletons and a fresh set of model singletons. Plus recorders for the bus and for the
// service slots the model calls.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/BoxArray.h"
#include "game/framework/GameServices.h"
#include "game/framework/Send.h"

// Every message of some types, in the order they were posted, with copies of their payloads.
class BusLog {
public:
    BusLog(std::initializer_list<SendType> types);
    ~BusLog();
    BusLog(const BusLog&) = delete;
    BusLog& operator=(const BusLog&) = delete;

    struct Entry {
        SendType type;
        BoxArray objs;
    };
    const std::vector<Entry>& Entries() const { return entries_; }
    // The payloads of one type, in order.
    std::vector<BoxArray> Of(SendType type) const;
    std::size_t Count(SendType type) const;
    // The types posted, in order.
    std::vector<SendType> Types() const;
    void Clear() { entries_.clear(); }

private:
    struct Listener {
        BusLog* log;
        SendType type;
        void On(const BoxArray& objs) { log->entries_.push_back({type, objs}); }
    };
    std::vector<std::unique_ptr<Listener>> listeners_;
    std::vector<Entry> entries_;
};

// The calls the model makes into the user interface and the platform.
struct ServiceLog {
    std::vector<std::int64_t> offlineWindows;
    std::vector<std::string> tips;
    std::vector<std::pair<int, int>> rateChecks;  // (floor id, level)
    std::vector<std::string> designEvents;
    std::vector<HapticKind> haptics;

    // Fills the process-wide slots with recorders of this log.
    void Install();
};

// A temporary assets folder holding the shipped tables; tests replace single tables.
class TestAssets {
public:
    TestAssets();
    ~TestAssets();
    TestAssets(const TestAssets&) = delete;
    TestAssets& operator=(const TestAssets&) = delete;
    // Writes refdata/<name>.txt: a free first line, then `headerAndRows` (TAB separated).
    void WriteTable(const std::string& name, const std::string& headerAndRows);

private:
    std::filesystem::path dir_;
};

class ModelTest : public ::testing::Test {
protected:
    // 2027-01-15 08:00:00 UTC, in milliseconds.
    static constexpr std::int64_t kStartMs = 1'800'000'000'000;

    void SetUp() override;
    void TearDown() override;

    // Drops every model singleton and the bus (the next access builds fresh ones).
    static void ResetModel();
    // Loads the start-up tables (and the sign-in and task tables) from the current root, in
    // place of whatever was loaded.
    static void LoadTables(bool withSignAndTask = false);
    // Initialises the managers in the start-up order.
    void StartModel();
    // As if the process ended and started again: fresh singletons over the same store.
    void Restart();
    // As if the process were killed now: what was not committed is lost, then Restart().
    void Crash();
    // `seconds` of play in frames of `frame` seconds (the economy's tick).
    void Play(float seconds, float frame = 1.0f / 60.0f);

    // A floor of the built model, by FloorID (fails the test when absent).
    static class FloorInfo& Floor(int floorId);
    // Puts a floor at `lv` directly (no price, no messages) and recomputes the incomes.
    static void SetFloorLv(int floorId, int lv);

    // Now, in whole seconds.
    std::int64_t Now() const { return clock.NowUtcMilliseconds() / 1000; }
    void AdvanceClock(std::int64_t seconds) { clock.Advance(seconds * 1000); }

    engine::ManualClock clock{kStartMs};
    ServiceLog services;
    std::unique_ptr<engine::World> world;

private:
    std::unique_ptr<engine::LogCapture> quiet_;  // keeps the model's log lines off the output
    std::unique_ptr<engine::ScopedClock> scopedClock_;
    std::unique_ptr<engine::PrefsBackend> previousPrefs_;
};
