// Cost of one frame (World::Tick) in steady state: many components with a trivial Update, and
// many routines waiting a frame. Reports allocations per frame, which should be 0.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/common/AllocCounter.h"
#include "engine/core/World.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::World;

constexpr float kFrame = 1.0f / 60.0f;

// The least an Update can do, so the frame loop's own cost shows.
class Counter final : public Component {
public:
    std::uint64_t updates = 0;

protected:
    void Update() override { ++updates; }
};

// A host that does nothing itself.
class Host final : public Component {};

Routine EveryFrame(std::uint64_t& steps) {
    for (;;) {
        co_await NextFrame{};
        ++steps;
    }
}

// "o" + number, spelled out because g++ 12 at -O2 warns falsely (-Wrestrict) on a short
// literal + std::to_string.
std::string Numbered(const char* prefix, int number) {
    std::string name = prefix;
    name += std::to_string(number);
    return name;
}

void ReportAllocations(benchmark::State& state, const bench::AllocationScope& scope) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(scope.Count()), benchmark::Counter::kAvgIterations);
}

// Warms the world up so every first-frame cost (Start, table growth) is behind us, then times
// its frames and counts their allocations.
void MeasureFrames(benchmark::State& state, World& world) {
    for (int i = 0; i < 3; ++i) {
        world.Tick(kFrame);
    }
    bench::AllocationScope allocations;
    for (auto _ : state) {
        world.Tick(kFrame);
    }
    ReportAllocations(state, allocations);
}

void BM_FrameTrivialUpdates(benchmark::State& state) {
    World world;
    const auto count = static_cast<int>(state.range(0));
    // Objects of ten components each, as a real scene has few components per object.
    std::uint64_t* first = nullptr;
    for (int i = 0; i < count; i += 10) {
        GameObject& object = world.CreateGameObject(Numbered("o", i));
        for (int k = 0; k < 10 && i + k < count; ++k) {
            Counter& c = object.AddComponent<Counter>();
            if (!first) {
                first = &c.updates;
            }
        }
    }
    MeasureFrames(state, world);
    benchmark::DoNotOptimize(*first);
    state.counters["components"] = static_cast<double>(count);
}
BENCHMARK(BM_FrameTrivialUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A scene as the game's: most components have no per-frame hook (images, texts, layout) or
// sit on switched-off objects (closed windows, pooled views); one in ten counts its Updates,
// and half of those are on inactive objects. The passes visit only the live ones with a hook.
void BM_FrameMostComponentsQuiet(benchmark::State& state) {
    World world;
    const auto count = static_cast<int>(state.range(0));
    std::uint64_t* first = nullptr;
    for (int i = 0; i < count; i += 10) {
        GameObject& object = world.CreateGameObject(Numbered("o", i));
        for (int k = 0; k < 9; ++k) {
            object.AddComponent<Host>();
        }
        Counter& c = object.AddComponent<Counter>();
        first = first ? first : &c.updates;
        if ((i / 10) % 2 == 1) {
            object.SetActive(false);
        }
    }
    MeasureFrames(state, world);
    benchmark::DoNotOptimize(*first);
    state.counters["components"] = static_cast<double>(count);
    state.counters["updated"] = static_cast<double>(world.updatePassSize(false));
}
BENCHMARK(BM_FrameMostComponentsQuiet)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameRoutinesWaitingAFrame(benchmark::State& state) {
    World world;
    const auto count = static_cast<int>(state.range(0));
    std::uint64_t steps = 0;
    // A hundred hosts with ten routines each.
    for (int i = 0; i < count; i += 10) {
        Host& host = world.CreateGameObject(Numbered("h", i)).AddComponent<Host>();
        for (int k = 0; k < 10 && i + k < count; ++k) {
            host.StartRoutine(EveryFrame(steps));
        }
    }
    MeasureFrames(state, world);
    benchmark::DoNotOptimize(steps);
    state.counters["routines"] = static_cast<double>(world.routines().runningCount());
}
BENCHMARK(BM_FrameRoutinesWaitingAFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Both together, with objects in a hierarchy whose roots move every frame (cached world
// poses are re-derived only for what moved).
class Mover final : public Component {
protected:
    void Update() override {
        transform().SetLocalPosition(transform().localPosition() + engine::Vector3(0.01f, 0, 0));
        benchmark::DoNotOptimize(transform().GetChild(0)->position());
    }
};

void BM_FrameMixedScene(benchmark::State& state) {
    World world;
    std::uint64_t steps = 0;
    for (int i = 0; i < 100; ++i) {
        GameObject& root = world.CreateGameObject(Numbered("floor", i));
        for (int k = 0; k < 10; ++k) {
            GameObject& child = world.CreateGameObject("box", &root.transform());
            for (int c = 0; c < 10; ++c) {
                child.AddComponent<Counter>();
            }
            child.AddComponent<Host>().StartRoutine(EveryFrame(steps));
        }
        root.AddComponent<Mover>();
    }
    MeasureFrames(state, world);
    benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_FrameMixedScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
