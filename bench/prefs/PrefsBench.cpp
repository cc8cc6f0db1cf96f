// Cost of saving on the SQLite store (a file in a fresh temporary folder), the way the game
// saves: setters write into the pending batch during the frame, and the end of the frame
// commits the batch in one transaction.
//
// Counters: `allocs/commit` counts the operator new calls of one frame (the writes and the
// commit), `sqlite mallocs/commit` SQLite's own allocations in the same frame. Both are taken
// after a warm-up, so they show the steady state (target 0).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "bench/common/AllocCounter.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;

// ---- SQLite's allocations, counted through its pluggable allocator

std::atomic<std::uint64_t> g_sqliteAllocations{0};
sqlite3_mem_methods g_sqliteDefault{};

void* CountedMalloc(int size) {
    g_sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return g_sqliteDefault.xMalloc(size);
}
void* CountedRealloc(void* p, int size) {
    g_sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return g_sqliteDefault.xRealloc(p, size);
}

// Must run before SQLite is first used.
void CountSqliteAllocations() {
    sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_sqliteDefault);
    sqlite3_mem_methods counted = g_sqliteDefault;
    counted.xMalloc = CountedMalloc;
    counted.xRealloc = CountedRealloc;
    sqlite3_config(SQLITE_CONFIG_MALLOC, &counted);
}

// Both kinds of allocation made while alive.
class Allocations {
public:
    Allocations() : sqliteStart_(g_sqliteAllocations.load()) {}
    void Report(benchmark::State& state) const {
        state.counters["allocs/commit"] = benchmark::Counter(static_cast<double>(heap_.Count()),
                                                             benchmark::Counter::kAvgIterations);
        state.counters["sqlite mallocs/commit"] =
            benchmark::Counter(static_cast<double>(g_sqliteAllocations.load() - sqliteStart_),
                               benchmark::Counter::kAvgIterations);
    }

private:
    bench::AllocationScope heap_;
    std::uint64_t sqliteStart_;
};

// ---- the store

// A store in its own temporary folder, installed as the game's store; removed afterwards.
class TempStore {
public:
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "hw-bench-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        folder_ = pattern;
        auto store = std::make_unique<engine::SqlitePrefs>(folder_ / "prefs.sqlite3");
        store_ = store.get();
        previous_ = engine::Prefs::SetBackend(std::move(store));
        Fill();
    }
    ~TempStore() {
        engine::Prefs::SetBackend(std::move(previous_));  // closes the store
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    engine::SqlitePrefs& Store() { return *store_; }

private:
    // As many keys as a late game holds (floors, CEOs, missions, boosts), committed.
    void Fill() {
        for (int i = 0; i < 500; ++i) {
            engine::Prefs::SetString("Factory" + std::to_string(i) + "_Coin", "123456789.5");
        }
        engine::Prefs::Commit();
    }

    fs::path folder_;
    engine::SqlitePrefs* store_ = nullptr;
    std::unique_ptr<engine::PrefsBackend> previous_;
};

// Amounts as the wallet writes them: the shortest round-trip text, long in the late game.
constexpr std::array<std::string_view, 2> kAmounts = {"1.2345678901234568e+20",
                                                      "9.876543210987654e+19"};
constexpr std::array<std::string_view, 2> kStamps = {"1800000123", "1800000124"};

// Factory coin keys of one world, written by the periodic coin save.
constexpr std::array<std::string_view, 10> kCoinKeys = {
    "Factory1_Coin", "Factory2_Coin", "Factory3_Coin", "Factory4_Coin", "Factory5_Coin",
    "Factory6_Coin", "Factory7_Coin", "Factory8_Coin", "Factory9_Coin", "Factory10_Coin"};

// A frame that changed a few keys: a tap's product paid into the coin, the earned-cash counter
// and the play-time minute.
void TypicalFrame(int frame) {
    engine::Prefs::SetString("Factory1_Coin", kAmounts[frame & 1]);
    engine::Prefs::SetString("Earn", kAmounts[(frame + 1) & 1]);
    engine::Prefs::SetInt("CountMinute", frame & 63);
    engine::Prefs::CommitFrame();
}

// A busy frame: a collect (wallet, coin reset, earned counter), a floor upgrade (wallet, level,
// spent counter, reached floor) and the periodic coin save of the whole world with the boost
// stamps.
void BusyFrame(int frame) {
    const std::string_view amount = kAmounts[frame & 1];
    engine::Prefs::SetString("Gold", amount);
    engine::Prefs::SetString("Factory1_Coin", "0");
    engine::Prefs::SetString("Earn", amount);
    engine::Prefs::SetString("Gold", kAmounts[(frame + 1) & 1]);
    engine::Prefs::SetInt("1_Floor_3", frame % 25 + 1);
    engine::Prefs::SetString("Spend", amount);
    engine::Prefs::SetString("ReachFloor_1", "3");
    for (std::string_view key : kCoinKeys) {
        engine::Prefs::SetString(key, amount);
    }
    engine::Prefs::SetString("BoostLastTime_Boost_x2", kStamps[frame & 1]);
    engine::Prefs::SetString("BoostLastTime_Boost_x4", kStamps[frame & 1]);
    engine::Prefs::CommitFrame();
}

constexpr int kWarmUpFrames = 200;

template <void (*Frame)(int)>
void BM_FrameCommit(benchmark::State& state) {
    TempStore store;
    int frame = 0;
    for (; frame < kWarmUpFrames; ++frame) {
        Frame(frame);
    }
    Allocations allocations;
    for (auto _ : state) {
        Frame(++frame);
    }
    allocations.Report(state);
    if (engine::Prefs::HasPending()) {
        state.SkipWithError("a commit was refused");
    }
}
BENCHMARK(BM_FrameCommit<TypicalFrame>)->Name("BM_FrameCommit/typical_3_keys");
BENCHMARK(BM_FrameCommit<BusyFrame>)->Name("BM_FrameCommit/busy_18_writes");

// The busy frame as the store was used before frames were committed whole: every write its
// own transaction. What one commit per frame saves.
void BM_BusyFrameOneCommitPerWrite(benchmark::State& state) {
    TempStore store;
    engine::SqlitePrefs& prefs = store.Store();
    int frame = 0;
    for (auto _ : state) {
        const std::string amount(kAmounts[++frame & 1]);
        prefs.SetString("Gold", amount);
        prefs.SetString("Factory1_Coin", "0");
        prefs.SetString("Earn", amount);
        prefs.SetString("Gold", kAmounts[(frame + 1) & 1]);
        prefs.SetInt("1_Floor_3", frame % 25 + 1);
        prefs.SetString("Spend", amount);
        prefs.SetString("ReachFloor_1", "3");
        for (std::string_view key : kCoinKeys) {
            prefs.SetString(key, amount);
        }
        prefs.SetString("BoostLastTime_Boost_x2", kStamps[frame & 1]);
        prefs.SetString("BoostLastTime_Boost_x4", kStamps[frame & 1]);
    }
}
BENCHMARK(BM_BusyFrameOneCommitPerWrite);

// A frame with nothing to save: the end-of-frame commit must cost nothing.
void BM_FrameCommitNothingPending(benchmark::State& state) {
    TempStore store;
    Allocations allocations;
    for (auto _ : state) {
        engine::Prefs::CommitFrame();
    }
    allocations.Report(state);
}
BENCHMARK(BM_FrameCommitNothingPending);

// A read of a committed key (a manager reading its keys at start-up).
void BM_GetString(benchmark::State& state) {
    TempStore store;
    engine::Prefs::SetString("Gold", kAmounts[0]);
    engine::Prefs::Commit();
    bench::AllocationScope allocations;
    for (auto _ : state) {
        auto value = engine::Prefs::GetString("Gold");
        benchmark::DoNotOptimize(value);
    }
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(allocations.Count()),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetString);

}  // namespace

int main(int argc, char** argv) {
    CountSqliteAllocations();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
