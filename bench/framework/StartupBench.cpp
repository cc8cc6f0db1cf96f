// The start-up, measured in one launch after another on an empty store in memory.
//   BM_TablesAndManagersReady   the game's own share, headless: the Main scene loads and its
//                               first frame starts Launch, which loads every table and starts
//                               every manager (Launch.init)
//   BM_WindowStart/<order>      the whole start in a window: milliseconds from the run's call
//                               until the managers are ready and until the first frame is
//                               drawn (counters, averaged over the launches), for the three
//                               orders of the start:
//                                 0 the scene loads once the window is open (the old order)
//                                 1 the game starts first, then the window opens
//                                 2 the game starts beside the window's opening (the game's)
//   BM_ShaderWarmUp             the GL renderer drawing every program in each of its states
//                               once, from cold (no driver cache)
// The window cases need an X display with GL ES 3 (./dev bench starts a virtual one).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/HeadlessSession.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TemplateSceneSource.h"
#include "engine/gfx/GlRenderer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/PlatformApp.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/GameSetup.h"
#include "game/framework/Launch.h"
#include "game/refdata/RefDataMgr.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Quiet() {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
}

void BM_TablesAndManagersReady(benchmark::State& state) {
    Quiet();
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

// Notes the end of the first frame (drawn or not) after which the managers are ready.
class ReadyWatch final : public engine::WorldSystem {
public:
    ReadyWatch(engine::World& world, Clock::time_point start) : start_(start) {
        world.AddSystem(engine::FramePhase::EndOfFrame, this);
    }
    void OnFrame(engine::World& /*world*/, engine::FramePhase /*phase*/) override {
        if (milliseconds < 0.0 && Launch::HasInstance() && Launch::Instance().init) {
            milliseconds = MillisecondsSince(start_);
        }
    }
    double milliseconds = -1.0;

private:
    Clock::time_point start_;
};

void BM_WindowStart(benchmark::State& state) {
    Quiet();
    GameSetup::Install();
    const int order = static_cast<int>(state.range(0));
    double managers = 0.0;
    double firstFrame = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
        engine::Resources::ClearCache();  // every launch reads and builds its resources
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        {
            engine::World world;
            world.MakeCurrent();
            ReadyWatch ready(world, start);
            engine::TemplateSceneSource scenes;
            world.SetSceneSource(&scenes);
            engine::RunOptions run;
            run.window.width = 540;
            run.window.height = 960;
            run.window.hidden = true;
            run.frames = 1;
            run.audio = false;
            run.prepareBesideWindow = order == 2;
            const engine::PrepareFn prepare = [&](engine::World& w) {
                w.screen().SetSize(run.window.width, run.window.height);
                w.LoadScene("Main");
                w.Tick(0.0f);
            };
            const int result = engine::RunWindowed(
                world, run,
                [&](engine::World& w, engine::RenderSystem&) {
                    if (order == 0) {
                        w.LoadScene("Main");
                    }
                },
                order == 0 ? engine::PrepareFn() : prepare);
            if (result != engine::RunOk) {
                state.SkipWithError("no GL ES 3 window (an X display is needed)");
                break;
            }
            firstFrame += MillisecondsSince(start);
            managers += ready.milliseconds;
            world.RemoveSystem(&ready);
        }
        state.PauseTiming();
        GameSetup::ResetForNextRun();
        state.ResumeTiming();
    }
    // Averages over the launches.
    state.counters["managers_ready_ms"] =
        benchmark::Counter(managers, benchmark::Counter::kAvgIterations);
    state.counters["first_frame_ms"] =
        benchmark::Counter(firstFrame, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowStart)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

void BM_ShaderWarmUp(benchmark::State& state) {
    Quiet();
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);  // every program from cold, every time
    engine::WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.hidden = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<engine::GameWindow>(options);
        if (!window->ok()) {
            state.SkipWithError("no GL ES 3 window (an X display is needed)");
            return;
        }
        auto renderer = std::make_unique<engine::GlRenderer>();
        state.ResumeTiming();
        renderer->WarmAllPrograms();
        state.PauseTiming();
        renderer.reset();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShaderWarmUp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
