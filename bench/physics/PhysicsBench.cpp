// Cost of the physics part of a frame in steady state: 60 balls rolling down a ramp through
// trigger zones into a recycling trigger that puts them back on top (a conveyor's worth of
// products), plus the pointer's ray query.
//
// Counters per frame: "allocs" — heap allocations through operator new (ours and the engine
// core's); "bullet_allocs" — Bullet's own (btAlignedAlloc, counted through its hook); "enters"
// — trigger enters delivered; "steps" — fixed steps run.

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>

#include "bench/common/AllocCounter.h"
#include "bench/common/RollingRamp.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// ---- Bullet's allocations, counted through its allocator hook (set before any Bullet use).
std::uint64_t g_bulletAllocations = 0;
void* CountingAlloc(size_t size) {
    ++g_bulletAllocations;
    return std::malloc(size);
}
void CountingFree(void* block) {
    std::free(block);
}
const bool g_hooked = [] {
    btAlignedAllocSetCustom(CountingAlloc, CountingFree);
    return true;
}();

constexpr int kBalls = 60;
constexpr float kBallRadius = 0.25f;
constexpr int kZones = 3;

// The scene: a 40-long ramp tilted 10 degrees down towards +Z, walls, zones, the recycler.
struct RollingScene {
    RollingScene() {
        world.MakeCurrent();
        bench::BuildRollingRamp(world, kBalls, kZones, kBallRadius, enters);
        // Past the first laps: every ball has been recycled, pools and arrays are warm.
        for (int i = 0; i < 1500; ++i) {
            world.Tick(0.02f);
        }
    }
    World world;
    PhysicsWorld physics{world};
    long long enters = 0;
};

void Report(benchmark::State& state, const bench::AllocationScope& ours, std::uint64_t bullet0,
            long long enters, long long steps) {
    using C = benchmark::Counter;
    state.counters["allocs"] = C(static_cast<double>(ours.Count()), C::kAvgIterations);
    state.counters["bullet_allocs"] =
        C(static_cast<double>(g_bulletAllocations - bullet0), C::kAvgIterations);
    state.counters["enters"] = C(static_cast<double>(enters), C::kAvgIterations);
    state.counters["steps"] = C(static_cast<double>(steps), C::kAvgIterations);
}

// One frame of the given length (ms): 20 runs exactly one 50 Hz step; 16.667 averages 0.83.
void BM_RollingFrame(benchmark::State& state) {
    RollingScene scene;
    const float frameSeconds = static_cast<float>(state.range(0)) / 1000.0f;
    const long long enters0 = scene.enters;
    const long long steps0 = scene.physics.stepCount();
    const std::uint64_t bullet0 = g_bulletAllocations;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        scene.world.Tick(frameSeconds);
    }
    Report(state, allocations, bullet0, scene.enters - enters0, scene.physics.stepCount() - steps0);
}
BENCHMARK(BM_RollingFrame)->Arg(20)->Arg(17)->Unit(benchmark::kMicrosecond);

// The pointer's query over the same scene: a ray down onto the ramp between the balls.
void BM_RaycastOverRollingScene(benchmark::State& state) {
    RollingScene scene;
    const std::uint64_t bullet0 = g_bulletAllocations;
    bench::AllocationScope allocations;
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        hits +=
            Physics::Raycast({0.1f, 20, 0}, {0, -1, 0}, 50.0f, Physics::DefaultRaycastLayers, &hit)
                ? 1
                : 0;
    }
    benchmark::DoNotOptimize(hits);
    Report(state, allocations, bullet0, 0, 0);
}
BENCHMARK(BM_RaycastOverRollingScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
