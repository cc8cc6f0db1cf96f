// One full frame of the headless game: the World (every component, routines, physics, tweens,
// the null renderer) with the economy ticking, after the boot, in Main, with every factory of
// the first world open (60 floors at level 10, the last factory on screen so its products post
// their messages). Reports time and heap allocations per frame once the product lists are warm.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/HeadlessSession.h"
#include "bench/common/AllocCounter.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/model/FactoryMgr.h"
#include "game/refdata/RefWorld.h"

namespace {

// Opens every floor of the first world at `lv` (free, no build time) and shows its last factory.
void OpenFirstWorld(int lv) {
    FactoryMgr& factories = FactoryMgr::Instance();
    const RefWorld* world = FactoryMgr::refWorld;
    for (int id = world->StartFactory; id <= world->EndFactory; ++id) {
        for (const auto& [floorId, floor] : factories.GetInfo(id)->floorDic) {
            while (floor->Lv() < lv) {
                floor->Upgrade(true, true);
            }
        }
    }
    factories.SetCurFactoryID(world->EndFactory);
}

void BM_HeadlessFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
    app::HeadlessSession session(60, 1'800'000'000'000);
    if (!session.Boot("Main")) {
        state.SkipWithError("the game did not reach Main");
        return;
    }
    OpenFirstWorld(10);
    session.RunSeconds(30.0);  // products in flight everywhere, lists at their size
    bench::AllocationScope scope;
    for (auto _ : state) {
        session.RunFrames(1);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(scope.Count()), benchmark::Counter::kAvgIterations);
    state.counters["income_per_s"] = FactoryMgr::Instance().secondIncome;
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
