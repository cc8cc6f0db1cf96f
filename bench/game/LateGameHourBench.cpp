// An hour of late-game play headless, as the balance simulator plays it: the whole game
// (World, managers, bus, windows, missions, play-time counter) on the null renderer with the
// 3-D factory scene left out, every one of the 300 floors open at level 25, frames of 1/60 s.
// Reports the wall time of 216,000 frames and the allocations made during them.
//
// /pointer:1 keeps the UI's pointer handling in the frame (a QA script's run, and the
// simulator before it left it out); /pointer:0 is the simulator's frame now.
//
// BM_LateGameHourWithScene is the same hour as `harborworks headless --script` plays it: the
// 3-D factory scene is on (the first factory on screen, its ten floors at level 25 sending
// their products down the conveyor: physics, steering, the floors' views and panels), the
// pointer handling too. HW_BENCH_SECONDS=N plays N seconds instead of the hour (for a
// profiler: callgrind --toggle-collect='*PlayTheHour*').

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "app/HeadlessSession.h"
#include "bench/common/AllocCounter.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/SaveKeys.h"
#include "game/model/FactoryMgr.h"
#include "game/refdata/RefFloor.h"
#include "game/scene/BattleCtrl.h"
#include "tools/balance/BalanceRun.h"

namespace {

constexpr int kFps = 60;
constexpr double kHour = 3600.0;  // of play

double SecondsToPlay() {
    const char* asked = std::getenv("HW_BENCH_SECONDS");
    const double seconds = asked ? std::atof(asked) : 0.0;
    return seconds > 0.0 ? seconds : kHour;
}

// Out of line, so a profiler can collect this part alone.
[[gnu::noinline]] std::int64_t PlayTheHour(app::HeadlessSession& session, double seconds) {
    session.RunSeconds(seconds);
    return session.framesRun();  // not a tail call: a profiler sees where the hour ends
}

void OpenEveryFloor() {
    for (const auto& [id, factory] : FactoryMgr::Instance().factoryDic) {
        for (const auto& [floorId, floor] : factory->floorDic) {
            while (floor->Lv() < 25) {
                floor->Upgrade(true, true);
            }
        }
    }
}

void BM_LateGameHour(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
        BattleCtrl::showScene = false;
        auto session = std::make_unique<app::HeadlessSession>(kFps, 1'800'000'000'000);
        if (!session->Boot("Main")) {
            state.SkipWithError("the game did not reach Main");
            return;
        }
        OpenEveryFloor();
        if (state.range(0) == 0) {
            balance::LeaveOutPointerInput(*session);
        }
        session->RunSeconds(10.0);  // products in flight everywhere, lists at their size
        bench::AllocationScope allocations;
        state.ResumeTiming();
        benchmark::DoNotOptimize(PlayTheHour(*session, kHour));
        state.PauseTiming();
        state.counters["allocs/frame"] = static_cast<double>(allocations.Count()) / (kHour * kFps);
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LateGameHour)
    ->ArgName("pointer")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

void BM_LateGameHourWithScene(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    const double seconds = SecondsToPlay();
    for (auto _ : state) {
        state.PauseTiming();
        engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
        BattleCtrl::showScene = true;
        auto session = std::make_unique<app::HeadlessSession>(kFps, 1'800'000'000'000);
        if (!session->Boot("Main")) {
            state.SkipWithError("the game did not reach Main");
            return;
        }
        OpenEveryFloor();
        session->RunSeconds(
            60.0);  // every slot in flight, the conveyor and the pools at their size
        bench::AllocationScope allocations;
        state.ResumeTiming();
        benchmark::DoNotOptimize(PlayTheHour(*session, seconds));
        state.PauseTiming();
        state.counters["allocs/frame"] =
            static_cast<double>(allocations.Count()) / (seconds * kFps);
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LateGameHourWithScene)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
