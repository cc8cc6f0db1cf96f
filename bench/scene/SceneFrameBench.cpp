// One frame of the factory scene at its busiest: the first factory with its ten floors at
// level 25 on screen, every product slot in flight and the conveyor full, on the null
// renderer (update, physics, tweens, panels, the UI overlay, submission) with the economy
// ticking. Reports time and heap allocations per frame in steady state, the draw calls of the
// frame and what it carried.
//
// HW_BENCH_WINDOW=1 draws the same frames with the GL renderer in a hidden window (needs a
// display: xvfb-run -a), so the draw calls are the GPU's; HW_ALLOC_TRACE=N prints where the
// allocations of N frames after the timing come from. `process_cpu_us` is the CPU time of
// the whole process per frame (every thread: under Mesa's software rasteriser, its threads
// shading the pixels), which is what the shaders cost on a machine without a GPU.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <memory>

#include "app/HeadlessSession.h"
#include "bench/common/AllocCounter.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/gfx/Renderer.h"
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

// One launch for every run of the benchmark: the game's singletons live for the process, and
// so does the session (ending it at exit would run after the engine's own statics are gone).
app::HeadlessSession* Session() {
    static app::HeadlessSession* session = []() -> app::HeadlessSession* {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
        auto s = std::make_unique<app::HeadlessSession>(60, 1'800'000'000'000);
        const char* window = std::getenv("HW_BENCH_WINDOW");
        if (window != nullptr && *window == '1') {
            if (!s->OpenWindow(540, 960, true)) {
                return nullptr;
            }
        } else {
            s->DrawUiOverlay();
        }
        if (!s->Boot("Main")) {
            return nullptr;
        }
        FactoryInfo* factory = FactoryMgr::Instance().GetInfo(1);
        for (const auto& [floorId, floor] : factory->floorDic) {
            while (floor->Lv() < 25) {
                floor->Upgrade(true, true);
            }
        }
        // Every slot in flight, the conveyor and the pools at their size; in the window, where
        // each frame is drawn, long enough for every floor's products to reach the belt.
        s->RunSeconds(window != nullptr && *window == '1' ? 15.0 : 60.0);
        return s.release();
    }();
    return session;
}

// User and system time of every thread of the process so far.
double ProcessCpuMicroseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto us = [](const timeval& t) { return t.tv_sec * 1e6 + static_cast<double>(t.tv_usec); };
    return us(usage.ru_utime) + us(usage.ru_stime);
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
    const double cpuBefore = ProcessCpuMicroseconds();
    for (auto _ : state) {
        session.RunFrames(1);
        rolling += view ? view->finishList.size() : 0;
    }
    state.counters["process_cpu_us"] = benchmark::Counter(ProcessCpuMicroseconds() - cpuBefore,
                                                          benchmark::Counter::kAvgIterations);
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
    const engine::RenderStats& drawn = session.renderStats();
    state.counters["scene_draw_calls"] = drawn.sceneDrawCalls;
    state.counters["ui_draw_calls"] = drawn.overlayDrawCalls;
    state.counters["objects_drawn"] = drawn.objectsDrawn;
    if (const int traced = bench::TracedFramesRequested(); traced > 0) {
        bench::AllocationTrace trace;
        session.RunFrames(traced);
    }
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
