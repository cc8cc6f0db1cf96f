// The play windows in the headless game (null renderer), after the boot, in Main, with the
// first factories open: a window's first open (template load and build, list filled), a
// cached re-open, and World frames with the HUD alone, with the shop open over the factory,
// while a window slides in and out, and while the prize wheel turns, each with its heap
// allocations and draw calls (the UI overlay is built every frame, as in the window).
// Each frame benchmark runs twice: /0 the game as played, /1 with the economy held (no new
// product starts, so the scene enables no pooled product): what /1 still allocates is the
// UI's own. HW_ALLOC_TRACE=N prints where the allocations of N frames after each frame
// benchmark's timing come from; HW_UI_BATCHES=1 prints the UI's draw calls of its last frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/HeadlessSession.h"
#include "bench/common/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/gfx/DrawList2D.h"
#include "engine/gfx/Renderer.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/UIOverlay.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/BattleMgr.h"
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

// The UI's draw calls as the renderer batches them: each canvas, each command, each batch.
void PrintUiBatches(engine::World& world) {
    std::vector<engine::Canvas*> layers;
    engine::Canvas::GetSortedLayers(world, layers);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        std::fprintf(stderr, "canvas %zu: %s (order %d)\n", i,
                     layers[i]->gameObject().name().c_str(), layers[i]->sortingOrder());
    }
    engine::UIOverlay overlay;
    engine::DrawList2D list;
    overlay.BuildOverlay(world, list);
    const auto describe = [](const engine::Texture* texture, const engine::Material2D& material) {
        std::fprintf(stderr, "%s %s outline %.2f", texture ? texture->name().c_str() : "white",
                     material.kind == engine::Material2DKind::Text ? "text" : "sprite",
                     material.outlineWidth);
    };
    for (const engine::DrawCommand2D& c : list.commands()) {
        std::fprintf(stderr, "command canvas %d: ", c.sortKey);
        describe(c.texture, c.material);
        std::fprintf(stderr, " clip %d, %u indices at %.0f,%.0f %.0fx%.0f\n", c.clipped ? 1 : 0,
                     c.indexCount, c.bounds.x, c.bounds.y, c.bounds.width, c.bounds.height);
    }
    engine::BatchedDrawList2D batched;
    list.BuildBatches(batched);
    for (const engine::Batch2D& b : batched.batches) {
        std::fprintf(stderr, "draw call: ");
        describe(b.texture, b.material);
        std::fprintf(stderr, " clip %d, %u indices\n", b.clipped ? 1 : 0, b.indexCount);
    }
}

// The draw calls of the last frame, and where the next frames allocate when asked.
void Report(benchmark::State& state, app::HeadlessSession& session) {
    const engine::RenderStats& drawn = session.renderStats();
    state.counters["ui_draw_calls"] = drawn.overlayDrawCalls;
    state.counters["scene_draw_calls"] = drawn.sceneDrawCalls;
    if (std::getenv("HW_UI_BATCHES") != nullptr) {
        PrintUiBatches(session.world());
    }
    if (const int traced = bench::TracedFramesRequested(); traced > 0) {
        bench::AllocationTrace trace;
        session.RunFrames(traced);
    }
}

// Holds the economy for the benchmark's frames when its argument is 1 (products in flight
// land, no new one starts), and lets it run again afterwards.
class EconomyHold {
public:
    EconomyHold(const benchmark::State& state, app::HeadlessSession& session) {
        if (state.range(0) == 1) {
            BattleMgr::Instance().state = BattleState::Pause;
            session.RunSeconds(3.0);  // what was flying has landed
        }
    }
    ~EconomyHold() { BattleMgr::Instance().state = BattleState::Game; }
    EconomyHold(const EconomyHold&) = delete;
    EconomyHold& operator=(const EconomyHold&) = delete;
};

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

// The same frame with no window of play open: the baseline the frames below add to. The
// game keeps growing while the benchmarks run (more products in flight), so later frames cost a
// little more with or without a window; compare neighbours, not the first and the last.
void BM_FrameWithoutPlayWindows(benchmark::State& state) {
    app::HeadlessSession* session = Boot(state);
    if (!session) {
        return;
    }
    const EconomyHold hold(state, *session);
    bench::AllocationScope scope;
    for (auto _ : state) {
        session->RunFrames(1);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(scope.Count()), benchmark::Counter::kAvgIterations);
    Report(state, *session);
}
BENCHMARK(BM_FrameWithoutPlayWindows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One World frame with the shop open over the factory, once its slide has ended.
void BM_FrameWithShopOpen(benchmark::State& state) {
    app::HeadlessSession* session = Boot(state);
    if (!session) {
        return;
    }
    WindowMgr::Instance().OpenWindow("ShopWindow");
    session->RunSeconds(2.0);
    const EconomyHold hold(state, *session);
    bench::AllocationScope scope;
    for (auto _ : state) {
        session->RunFrames(1);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(scope.Count()), benchmark::Counter::kAvgIterations);
    Report(state, *session);
}
BENCHMARK(BM_FrameWithShopOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One World frame while a window animates: the missions window slides in from below and out
// again, the CEO window scales and fades in and out, in turn. The calls that start an
// animation (the window's refresh) are outside the timing and the count: only the frames of
// the tween are measured.
void BM_FrameWhileWindowsAnimate(benchmark::State& state) {
    app::HeadlessSession* session = Boot(state);
    if (!session) {
        return;
    }
    WindowMgr& windows = WindowMgr::Instance();
    const char* const names[] = {"MissionWindow", "CEOWindow"};
    for (const char* name : names) {  // built and shown once: later opens are cached
        windows.OpenWindow(name);
        session->RunSeconds(0.5);
        windows.CloseWindow(name);
        session->RunSeconds(0.5);
    }
    const EconomyHold hold(state, *session);
    std::size_t step = 0;
    BaseWindow* current = nullptr;
    std::uint64_t allocs = 0;
    std::int64_t animatedFrames = 0;
    for (auto _ : state) {
        if (current == nullptr || !current->animating()) {
            state.PauseTiming();
            const char* name = names[(step / 2) % 2];
            if (step % 2 == 0) {
                windows.OpenWindow(name);
            } else {
                windows.CloseWindow(name);
            }
            current = windows.FindLoaded(name);
            ++step;
            state.ResumeTiming();
        }
        bench::AllocationScope scope;
        session->RunFrames(1);
        allocs += scope.Count();
        animatedFrames += current != nullptr && current->animating() ? 1 : 0;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    state.counters["animated_share"] =
        benchmark::Counter(static_cast<double>(animatedFrames), benchmark::Counter::kAvgIterations);
    Report(state, *session);
    for (const char* name : names) {
        windows.CloseWindow(name);
    }
}
BENCHMARK(BM_FrameWhileWindowsAnimate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One World frame while the prize wheel turns (a new spin starts whenever one ends; the
// start and the payout are outside the timing).
void BM_FrameWithWheelTurning(benchmark::State& state) {
    app::HeadlessSession* session = Boot(state);
    if (!session) {
        return;
    }
    WindowMgr::Instance().OpenWindow("SpinWindow");
    session->RunSeconds(1.0);
    const EconomyHold hold(state, *session);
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
BENCHMARK(BM_FrameWithWheelTurning)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
