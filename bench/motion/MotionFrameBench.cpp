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

// Counts the products passing a zone along the ramp.
class ZoneCounter : public Component {
public:
    explicit ZoneCounter(long long& enters) : enters_(enters) {}
    void OnTriggerEnter(Collider& /*other*/) override { ++enters_; }

private:
    long long& enters_;
};

// At the end of the ramp: puts the ball back at the top, as the pool would respawn a product.
class Recycler : public Component {
public:
    explicit Recycler(long long& enters) : enters_(enters) {}
    void OnTriggerEnter(Collider& other) override {
        ++enters_;
        if (Rigidbody* rb = other.attachedRigidbody()) {
            const int i = next_++ % kBalls;
            rb->SetVelocity(Vector3::zero());
            rb->SetPosition(SpawnPoint(i));
        }
    }
    static Vector3 SpawnPoint(int i) {
        return {-2.0f + 0.6f * static_cast<float>(i % 8), 5.0f + 0.6f * static_cast<float>(i / 8),
                -18.0f};
    }

private:
    long long& enters_;
    int next_ = 0;
};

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

    void AddEmitter(int i) {
        GameObject& object = world.CreateGameObject("Fx");
        object.transform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        ParticleSystem& ps = object.AddComponent<ParticleSystem>();
        ParticleSettings s;
        s.duration = 1.0f;
        s.loop = true;
        s.lifetime = {0.6f, 1.2f};
        s.speed = {1.0f, 3.0f};
        s.size = {0.1f, 0.3f};
        s.rate = 30.0f;
        s.bursts = {{0.0f, 10}};
        s.maxParticles = 80;
        s.gravity = 1.0f;
        s.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.0f}};
        s.colorOverLife = {{0.0f, Color::white()}, {1.0f, Color{1, 1, 1, 0}}};
        s.space = i % 2 == 0 ? SimulationSpace::World : SimulationSpace::Local;
        ps.SetSettings(s);
        emitters.push_back(&ps);
    }

    // A 40-long ramp tilted 10 degrees down towards +Z, walls, zones, the recycler, the balls.
    void BuildRamp() {
        GameObject& ramp = world.CreateGameObject("Ramp");
        ramp.transform().SetEulerAngles({10, 0, 0});
        ramp.AddComponent<BoxCollider>().SetSize({6, 0.5f, 40});
        for (float x : {-3.2f, 3.2f}) {
            GameObject& wall = world.CreateGameObject("Wall", &ramp.transform());
            wall.transform().SetLocalPosition({x, 1, 0});
            wall.AddComponent<BoxCollider>().SetSize({0.4f, 2, 40});
        }
        for (int z = 0; z < kZones; ++z) {
            GameObject& zone = world.CreateGameObject("Zone", &ramp.transform());
            zone.transform().SetLocalPosition({0, 0.75f, -10.0f + 10.0f * static_cast<float>(z)});
            auto& box = zone.AddComponent<BoxCollider>();
            box.SetSize({6, 1, 0.5f});
            box.SetIsTrigger(true);
            zone.AddComponent<ZoneCounter>(enters);
        }
        GameObject& recycle = world.CreateGameObject("Recycle");
        recycle.transform().SetPosition({0, -6, 24});
        auto& sink = recycle.AddComponent<BoxCollider>();
        sink.SetSize({20, 4, 8});
        sink.SetIsTrigger(true);
        recycle.AddComponent<Recycler>(enters);
        for (int i = 0; i < kBalls; ++i) {
            GameObject& ball = world.CreateGameObject("Ball");
            ball.transform().SetPosition(Recycler::SpawnPoint(i));
            ball.AddComponent<SphereCollider>().SetRadius(kBallRadius);
            ball.AddComponent<Rigidbody>();
        }
    }

    // One tween of each kind in turn, so the frame costs what a mixed screen costs.
    void StartTween(int i, float seconds) {
        Transform& t = tweened[static_cast<size_t>(i)]->transform();
        switch (i % 7) {
            case 0:
                Tweens::Move(t, {5, 5, 5}, seconds);
                break;
            case 1:
                Tweens::LocalMoveZ(t, 50.0f, seconds).SetEase(Ease::Linear);
                break;
            case 2:
                Tweens::LocalRotate(t, {0, 0, 1080}, seconds, RotateMode::FullTurns);
                break;
            case 3:
                Tweens::Rotate(t, {0, 90, 0}, seconds).SetUnscaledTime();
                break;
            case 4:
                Tweens::Scale(t, 2.0f, seconds).SetEase(Ease::OutBack);
                break;
            case 5:
                Tweens::Float(0.0f, 1.0f, seconds, [this](float v) { value = v; });
                break;
            case 6:
                Tweens::MovePath(t, {{1, 2, 0}, {2, 2, 1}, {3, 0, 2}, {4, 1, 3}}, seconds,
                                 {.type = PathType::CatmullRom, .orientToPath = true});
                break;
        }
    }

    void WarmUp() {
        for (int i = 0; i < kWarmUpFrames; ++i) {
            world.Tick(kFrame);
        }
    }

    int LiveParticles() const {
        int n = 0;
        for (const ParticleSystem* ps : emitters) {
            n += ps->particleCount();
        }
        return n;
    }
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
