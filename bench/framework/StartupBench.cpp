// The game's own share of the start-up, as the window runs it after its window and GL context
// are open: the Main scene loads, and its first frame starts Launch, which loads every table
// and initialises every manager (Launch.init). The window adds its own stages in front (see
// harborworks --timings). Each iteration is a fresh launch on an empty store in memory.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/HeadlessSession.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/Launch.h"
#include "game/refdata/RefDataMgr.h"

namespace {

void BM_TablesAndManagersReady(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RefDataMgr::ClearAll();
        engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
        auto session = std::make_unique<app::HeadlessSession>(60, 1'800'000'000'000);
        state.ResumeTiming();
        if (!session->Load("Main")) {
            state.SkipWithError("the Main scene did not load");
            return;
        }
        frames = 0;
        while (!(Launch::HasInstance() && Launch::Instance().init) && frames < 600) {
            session->RunFrames(1);
            ++frames;
        }
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_TablesAndManagersReady)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
