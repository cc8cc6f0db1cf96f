// One frame of the whole motion layer as a busy factory screen has it, through World::Tick at
// 60 Hz with the tween runner and the physics world attached: 100 running tweens of every kind,
// 20 particle emitters (coin bursts, splashes, work effects) and 60 products rolling down a
// ramp through trigger zones into a recycling trigger that puts them back on top.
//   BM_MotionFrame           every tween runs for the whole measurement
//   BM_MotionFrameWithChurn  half-second tweens that start their successor when they end
// Counters per frame: "allocs/frame" — heap allocations through operator new once everything
// has warmed up (target 0); "enters" — trigger enters delivered; "steps" — 50 Hz physics steps;
// "tweens" and "particles" alive at the end.

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/common/AllocCounter.h"
#include "bench/common/MotionLoad.h"
#include "bench/common/RollingRamp.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

constexpr int kTweens = 100;
constexpr int kEmitters = 20;
constexpr int kBalls = 60;
constexpr int kZones = 3;
constexpr float kBallRadius = 0.25f;
constexpr float kFrame = 1.0f / 60.0f;
// Long enough that no tween of the steady-state case ends while it is measured.
constexpr float kForever = 1.0e6f;
// Thirty seconds: emitters full, every ball recycled at least once, pools and arrays warm.
constexpr int kWarmUpFrames = 1800;

struct Scene {
    World world;
    TweenRunner tweens{world};
    PhysicsWorld physics{world};
    std::vector<GameObject*> tweened;
    std::vector<ParticleSystem*> emitters;
    long long enters = 0;
    float value = 0.0f;

    Scene() {
        world.MakeCurrent();
        Random::InitState(1);
        for (int i = 0; i < kTweens; ++i) {
            tweened.push_back(&world.CreateGameObject("Tweened"));
        }
        for (int i = 0; i < kEmitters; ++i) {
            AddEmitter(i);
        }
        BuildRamp();
    }

    void AddEmitter(int i) { emitters.push_back(&bench::AddBusyEmitter(world, i)); }
    void BuildRamp() { bench::BuildRollingRamp(world, kBalls, kZones, kBallRadius, enters); }
    void StartTween(int i, float seconds) {
        bench::StartMixedTween(tweened[static_cast<size_t>(i)]->transform(), i, seconds, value);
    }

    void WarmUp() {
        for (int i = 0; i < kWarmUpFrames; ++i) {
            world.Tick(kFrame);
        }
    }

    int LiveParticles() const { return bench::LiveParticles(emitters); }
};

// Runs the measured frames and reports the counters.
void Measure(benchmark::State& state, Scene& scene) {
    const long long enters0 = scene.enters;
    const long long steps0 = scene.physics.stepCount();
    bench::AllocationScope allocations;
    for (auto _ : state) {
        scene.world.Tick(kFrame);
    }
    using C = benchmark::Counter;
    state.counters["allocs/frame"] = C(static_cast<double>(allocations.Count()), C::kAvgIterations);
    state.counters["enters"] = C(static_cast<double>(scene.enters - enters0), C::kAvgIterations);
    state.counters["steps"] =
        C(static_cast<double>(scene.physics.stepCount() - steps0), C::kAvgIterations);
    state.counters["tweens"] = scene.tweens.activeCount();
    state.counters["particles"] = scene.LiveParticles();
}

void BM_MotionFrame(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < kTweens; ++i) {
        scene.StartTween(i, kForever);
    }
    scene.WarmUp();
    Measure(state, scene);
}
BENCHMARK(BM_MotionFrame)->Unit(benchmark::kMicrosecond);

// Half the slots run a half-second tween of their kind plus a float tween whose completion
// starts both again, as windows and effects chain theirs.
void BM_MotionFrameWithChurn(benchmark::State& state) {
    Scene scene;
    std::function<void(int)> start = [&](int i) {
        scene.StartTween(i, 0.5f);
        // The capture is small enough to be stored without a heap block.
        Tweens::Float(0.0f, 1.0f, 0.5f, [](float) {}).OnComplete([&start, i] { start(i); });
    };
    for (int i = 0; i < kTweens / 2; ++i) {
        start(i);
    }
    scene.WarmUp();
    Measure(state, scene);
}
BENCHMARK(BM_MotionFrameWithChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
