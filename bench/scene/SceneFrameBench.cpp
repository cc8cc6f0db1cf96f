// One frame of the factory scene at its busiest: the first factory with its ten floors at
// level 25 on screen, every product slot in flight and the conveyor full, on the null
// renderer (update, physics, tweens, panels, submission) with the economy ticking. Reports
// time and heap allocations per frame in steady state, and what the frame carried.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/HeadlessSession.h"
#include "bench/common/AllocCounter.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/Send.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FloorView.h"

namespace {

// One launch for every run of the benchmark: the game's singletons live for the process.
app::HeadlessSession* Session() {
    static std::unique_ptr<app::HeadlessSession> session = [] {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
        auto s = std::make_unique<app::HeadlessSession>(60, 1'800'000'000'000);
        if (!s->Boot("Main")) {
            return std::unique_ptr<app::HeadlessSession>();
        }
        FactoryInfo* factory = FactoryMgr::Instance().GetInfo(1);
        for (const auto& [floorId, floor] : factory->floorDic) {
            while (floor->Lv() < 25) {
                floor->Upgrade(true, true);
            }
        }
        s->RunSeconds(60.0);  // every slot in flight, the conveyor and the pools at their size
        return s;
    }();
    return session.get();
}

void BM_SceneFrame(benchmark::State& state) {
    app::HeadlessSession* booted = Session();
    if (booted == nullptr) {
        state.SkipWithError("the game did not reach Main");
        return;
    }
    app::HeadlessSession& session = *booted;
    FactoryView* view = FactoryCtrl::Instance().CurrentView();
    bench::AllocationScope scope;
    size_t rolling = 0;
    for (auto _ : state) {
        session.RunFrames(1);
        rolling += view ? view->finishList.size() : 0;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(scope.Count()), benchmark::Counter::kAvgIterations);
    state.counters["rolling_products"] =
        benchmark::Counter(static_cast<double>(rolling), benchmark::Counter::kAvgIterations);
    int arcs = 0;
    if (view) {
        for (const auto& [id, floor] : view->floorViews) {
            arcs += static_cast<int>(floor->productDic.size());
        }
    }
    state.counters["product_slots"] = arcs;
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
