// Cost of one frame of the economy (FactoryMgr::m_Update) in a late game: all 300 floors open
// at level 25, products in flight on every floor, taps running on the current factory, boost
// timers counting, and listeners on the current factory's per-product messages as the factory
// scene has them (or, headless, none: the balance simulator and the headless runs without the
// 3-D scene). Reports time and heap allocations per tick (the target is none).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/common/AllocCounter.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/MissionMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefFloor.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the factory scene: reads every per-product message of the current factory.
struct SceneListener {
    double sink = 0.0;
    void ProductProgress(const BoxArray& objs) { sink += objs.Get<float>(2); }
    void FloorEarn(const BoxArray& objs) { sink += objs.Get<double>(1); }
    void FactoryCoinChange(const BoxArray& objs) { sink += objs.Get<int>(0); }
};

// The late game, built once for every benchmark of this program.
class LateGame {
public:
    LateGame() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
        engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        RefDataMgr::Instance().InitNow();
        for (const auto& [floorId, row] : RefFloor::cacheMap) {
            engine::Prefs::SetInt(SaveKeys::FloorLvKey(row->Factory, floorId), 25);
        }
        CurrencyMgr::Instance().Init();
        CEOMgr::Instance().Init();
        FactoryMgr::Instance().Init();
        MissionMgr::Instance().Init();
        BoostMgr::Instance().Init();
        OfflineMgr::Instance().Init();
        BoostMgr::Instance().AddTime(BoostType::Boost_x2, 3600);
        ListenAsTheScene(true);
        // Warm up: every floor reaches its largest number of products in flight, the bus its
        // snapshot buffers, the coin keys their first write.
        for (int i = 0; i < 60 * 30; ++i) {
            Tick();
        }
    }

    void Tick() {
        FactoryMgr& factories = FactoryMgr::Instance();
        // Keep twelve taps going on the floors of the factory on screen.
        if (++frame_ % 30 == 0) {
            for (const auto& [id, floor] : factories.GetInfo(factories.CurFactoryID())->floorDic) {
                floor->Acc();
            }
        }
        factories.m_Update(kFrame);
    }

    // Subscribes (or unsubscribes) the stand-in of the factory scene.
    void ListenAsTheScene(bool listen) {
        auto change = listen ? &Send::RegisterMsg : &Send::UnregisterMsg;
        change(SendType::ProductProgress,
               BroadcastCallBack(&scene, &SceneListener::ProductProgress));
        change(SendType::FloorEarn, BroadcastCallBack(&scene, &SceneListener::FloorEarn));
        change(SendType::FactoryCoinChange,
               BroadcastCallBack(&scene, &SceneListener::FactoryCoinChange));
    }

    SceneListener scene;

private:
    long frame_ = 0;
};

LateGame& Game() {
    static LateGame game;
    return game;
}

void ReportPerTick(benchmark::State& state, const bench::AllocationScope& allocations) {
    state.counters["allocs/tick"] = benchmark::Counter(static_cast<double>(allocations.Count()),
                                                       benchmark::Counter::kAvgIterations);
    state.counters["floors"] = 300;
}

// Frames as they come, the periodic coin save (every 10 s of play) included.
void BM_EconomyTick(benchmark::State& state) {
    LateGame& game = Game();
    bench::AllocationScope allocations;
    for (auto _ : state) {
        game.Tick();
    }
    ReportPerTick(state, allocations);
    benchmark::DoNotOptimize(game.scene.sink);
}
BENCHMARK(BM_EconomyTick);

// The steady state between two coin saves.
void BM_EconomyTickBetweenSaves(benchmark::State& state) {
    LateGame& game = Game();
    bench::AllocationScope allocations;
    for (auto _ : state) {
        FactoryMgr::Instance().coinSaveTime = 0.0f;
        game.Tick();
    }
    ReportPerTick(state, allocations);
    benchmark::DoNotOptimize(game.scene.sink);
}
BENCHMARK(BM_EconomyTickBetweenSaves);

// The same without the scene: nobody listens to the per-product messages (the balance
// simulator's and the headless runs' tick).
void BM_EconomyTickHeadless(benchmark::State& state) {
    LateGame& game = Game();
    game.ListenAsTheScene(false);
    bench::AllocationScope allocations;
    for (auto _ : state) {
        FactoryMgr::Instance().coinSaveTime = 0.0f;
        game.Tick();
    }
    ReportPerTick(state, allocations);
    game.ListenAsTheScene(true);
}
BENCHMARK(BM_EconomyTickHeadless);

// The periodic save itself: every factory's coin changed since the last write.
void BM_PeriodicCoinSave(benchmark::State& state) {
    Game();
    FactoryMgr& factories = FactoryMgr::Instance();
    bench::AllocationScope allocations;
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& [id, factory] : factories.factoryDic) {
            factory->AddCoin(factory->Coin() * 1e-9 + 1.0);  // a change every text shows
        }
        state.ResumeTiming();
        for (const auto& [id, factory] : factories.factoryDic) {
            factory->SaveCoinIfChanged();
        }
    }
    state.counters["allocs/save"] = benchmark::Counter(static_cast<double>(allocations.Count()),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PeriodicCoinSave);

}  // namespace

BENCHMARK_MAIN();
