// One frame of the motion layer as a busy factory screen has it: 100 running tweens of every
// kind and 20 particle emitters (coin bursts, splashes, work effects). Reports the time of a
// whole World frame and the heap allocations per frame once everything has warmed up.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/AllocCounter.h"
#include "bench/common/MotionLoad.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

constexpr int kTweens = 100;
constexpr int kEmitters = 20;
constexpr float kFrame = 1.0f / 60.0f;
// Long enough that no tween of the steady-state case ends while it is measured.
constexpr float kForever = 1.0e6f;

struct Scene {
    World world;
    TweenRunner runner{world};
    std::vector<GameObject*> objects;
    std::vector<ParticleSystem*> emitters;
    float value = 0.0f;

    Scene() {
        world.MakeCurrent();
        Random::InitState(1);
        for (int i = 0; i < kTweens; ++i) {
            objects.push_back(&world.CreateGameObject("Tweened"));
        }
        for (int i = 0; i < kEmitters; ++i) {
            emitters.push_back(&bench::AddBusyEmitter(world, i));
        }
    }

    void StartTween(int i, float seconds) {
        bench::StartMixedTween(objects[static_cast<size_t>(i)]->transform(), i, seconds, value);
    }

    int LiveParticles() const { return bench::LiveParticles(emitters); }
};

void Report(benchmark::State& state, const bench::AllocationScope& allocations, Scene& scene) {
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations.Count()),
                                                        benchmark::Counter::kAvgIterations);
    state.counters["tweens"] = scene.runner.activeCount();
    state.counters["particles"] = scene.LiveParticles();
}

// Steady state: every tween runs for the whole measurement.
void BM_MotionFrame(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < kTweens; ++i) {
        scene.StartTween(i, kForever);
    }
    for (int i = 0; i < 180; ++i) {  // three seconds: emitters fill up, storage settles
        scene.world.Tick(kFrame);
    }
    bench::AllocationScope allocations;
    for (auto _ : state) {
        scene.world.Tick(kFrame);
    }
    Report(state, allocations, scene);
}
BENCHMARK(BM_MotionFrame);

// Churn: short tweens (half a second) that start their successor when they complete, as
// windows and effects do. The pool is reused and path points are copied into pooled storage,
// so restarting tweens allocates nothing either.
void BM_MotionFrameWithChurn(benchmark::State& state) {
    Scene scene;
    std::function<void(int)> start = [&](int i) {
        scene.StartTween(i, 0.5f);
        // Restart this slot when it completes; the capture is small enough to be stored
        // without a heap block.
        Tweens::Float(0.0f, 1.0f, 0.5f, [](float) {}).OnComplete([&start, i] { start(i); });
    };
    for (int i = 0; i < kTweens / 2; ++i) {
        start(i);
    }
    for (int i = 0; i < 180; ++i) {
        scene.world.Tick(kFrame);
    }
    bench::AllocationScope allocations;
    for (auto _ : state) {
        scene.world.Tick(kFrame);
    }
    Report(state, allocations, scene);
}
BENCHMARK(BM_MotionFrameWithChurn);

}  // namespace

BENCHMARK_MAIN();
