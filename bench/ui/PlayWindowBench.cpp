// The play windows in the headless game (null renderer), after the boot, in Main, with the
// first factories open: a window's first open (template load and build, list filled), a
// cached re-open, one World frame with the shop open over the factory, and one frame while
// the prize wheel turns, each with its heap allocations (the UI overlay is built every frame,
// as in the window). HW_ALLOC_TRACE=N prints where the allocations of N frames after each
// frame benchmark's timing come from.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/HeadlessSession.h"
#include "bench/common/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/gfx/Renderer.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/SpinWindow.h"
#include "game/ui/WindowMgr.h"

namespace {

// One game for every benchmark of the process (a session is booted once per process), with
// no window of play open.
app::HeadlessSession* Boot(benchmark::State& state) {
    // Never destroyed: ending it at exit would run after the engine's own statics are gone.
    static app::HeadlessSession* session = nullptr;
    if (!session) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
        session = new app::HeadlessSession(60, 1'800'000'000'000);
        session->DrawUiOverlay();
        if (!session->Boot("Main")) {
            state.SkipWithError("the game did not reach Main");
            return nullptr;
        }
        FactoryInfo* factory = FactoryMgr::Instance().GetInfo(1);
        for (const auto& [floorId, floor] : factory->floorDic) {
            floor->Upgrade(true, true);  // the first factory open: the cards have prices
        }
    }
    for (const char* name : {"ShopWindow", "CEOWindow", "SpinWindow", "MissionWindow"}) {
        WindowMgr::Instance().CloseWindow(name);
    }
    session->RunSeconds(2.0);
    return session;
}

// The draw calls of the last frame, and where the next frames allocate when asked.
void Report(benchmark::State& state, app::HeadlessSession& session) {
    const engine::RenderStats& drawn = session.renderStats();
    state.counters["ui_draw_calls"] = drawn.overlayDrawCalls;
    state.counters["scene_draw_calls"] = drawn.sceneDrawCalls;
    if (const int traced = bench::TracedFramesRequested(); traced > 0) {
        bench::AllocationTrace trace;
        session.RunFrames(traced);
    }
}

// A window built from its template and opened, as the first time a player asks for it.
void BM_FirstOpen(benchmark::State& state, const char* name) {
    app::HeadlessSession* session = Boot(state);
    if (!session) {
        return;
    }
    WindowMgr& windows = WindowMgr::Instance();
    for (auto _ : state) {
        BaseWindow* window = windows.InstantiateWin(name);
        if (window == nullptr) {
            state.SkipWithError("no window");
            return;
        }
        window->DoOpen();
        state.PauseTiming();
        window->DoClose();
        session->world().Destroy(window->gameObject());
        session->RunFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_FirstOpen, shop, "ShopWindow")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_FirstOpen, ceo, "CEOWindow")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_FirstOpen, spin, "SpinWindow")->Unit(benchmark::kMillisecond)->Iterations(20);

// The cached window opened again (its lists refreshed), after it was closed.
void BM_Reopen(benchmark::State& state, const char* name) {
    app::HeadlessSession* session = Boot(state);
    if (!session) {
        return;
    }
    WindowMgr& windows = WindowMgr::Instance();
    windows.OpenWindow(name);
    session->RunSeconds(0.5);
    for (auto _ : state) {
        state.PauseTiming();
        windows.CloseWindow(name);
        session->RunSeconds(0.5);
        state.ResumeTiming();
        windows.OpenWindow(name);
    }
}
BENCHMARK_CAPTURE(BM_Reopen, shop, "ShopWindow")->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_Reopen, mission, "MissionWindow")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

// The same frame with no window of play open: the baseline the two frames below add to. The
// game keeps growing while the benchmarks run (more products in flight), so later frames cost a
// little more with or without a window; compare neighbours, not the first and the last.
void BM_FrameWithoutPlayWindows(benchmark::State& state) {
    app::HeadlessSession* session = Boot(state);
    if (!session) {
        return;
    }
    bench::AllocationScope scope;
    for (auto _ : state) {
        session->RunFrames(1);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(scope.Count()), benchmark::Counter::kAvgIterations);
    Report(state, *session);
}
BENCHMARK(BM_FrameWithoutPlayWindows)->Unit(benchmark::kMicrosecond);

// One World frame with the shop open over the factory, once its slide has ended.
void BM_FrameWithShopOpen(benchmark::State& state) {
    app::HeadlessSession* session = Boot(state);
    if (!session) {
        return;
    }
    WindowMgr::Instance().OpenWindow("ShopWindow");
    session->RunSeconds(2.0);
    bench::AllocationScope scope;
    for (auto _ : state) {
        session->RunFrames(1);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(scope.Count()), benchmark::Counter::kAvgIterations);
    Report(state, *session);
}
BENCHMARK(BM_FrameWithShopOpen)->Unit(benchmark::kMicrosecond);

// One World frame while the prize wheel turns (a new spin starts whenever one ends; the
// start and the payout are outside the timing).
void BM_FrameWithWheelTurning(benchmark::State& state) {
    app::HeadlessSession* session = Boot(state);
    if (!session) {
        return;
    }
    WindowMgr::Instance().OpenWindow("SpinWindow");
    session->RunSeconds(1.0);
    SpinWindow* spin = SpinWindow::Instance();
    spin->StartSpin();
    session->RunFrames(2);
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        if (!spin->spinning()) {
            state.PauseTiming();
            spin->StartSpin();
            session->RunFrames(2);
            state.ResumeTiming();
        }
        bench::AllocationScope scope;
        session->RunFrames(1);
        allocs += scope.Count();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    Report(state, *session);
}
BENCHMARK(BM_FrameWithWheelTurning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
