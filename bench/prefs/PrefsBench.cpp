// Cost of one preference call on the SQLite store (a file in a fresh temporary folder), the
// way the game calls it: a property setter writes its key at once.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "bench/common/AllocCounter.h"
#include "engine/prefs/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;

// A store in its own temporary folder, removed afterwards.
class TempStore {
public:
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "hw-bench-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        folder_ = pattern;
        prefs_ = std::make_unique<engine::SqlitePrefs>(folder_ / "prefs.sqlite3");
    }
    ~TempStore() {
        prefs_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    engine::SqlitePrefs& Prefs() { return *prefs_; }

private:
    fs::path folder_;
    std::unique_ptr<engine::SqlitePrefs> prefs_;
};

// A store holding as many keys as a late game does (floors, CEOs, missions, boosts).
constexpr int kKeys = 500;

void Fill(engine::SqlitePrefs& prefs) {
    for (int i = 0; i < kKeys; ++i) {
        prefs.SetString("Factory" + std::to_string(i) + "_Coin", "123456789.5");
    }
}

void ReportAllocations(benchmark::State& state, const bench::AllocationScope& scope) {
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(scope.Count()), benchmark::Counter::kAvgIterations);
}

void BM_SetInt(benchmark::State& state) {
    TempStore store;
    Fill(store.Prefs());
    int value = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        store.Prefs().SetInt("CurFactoryID", ++value);
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
    TempStore store;
    Fill(store.Prefs());
    const std::string values[2] = {"1.23456789012345E+20", "9.87654321098765E+19"};
    int i = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        store.Prefs().SetString("Gold", values[++i & 1]);
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_SetString);

void BM_GetString(benchmark::State& state) {
    TempStore store;
    Fill(store.Prefs());
    store.Prefs().SetString("Gold", "1.23456789012345E+20");
    bench::AllocationScope allocations;
    for (auto _ : state) {
        auto value = store.Prefs().GetString("Gold");
        benchmark::DoNotOptimize(value);
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_GetString);

}  // namespace

BENCHMARK_MAIN();
