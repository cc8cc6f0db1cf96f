#pragma once
// MotionLoad: the tween and particle load the benchmarks share — emitters like a busy factory
// screen's (coin bursts, splashes) and one tween of each kind in turn.

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace bench {

// Emitter `i` at x = i; even ones simulate in world space, odd ones locally.
inline engine::ParticleSystem& AddBusyEmitter(engine::World& world, int i) {
    using namespace engine;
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
    return ps;
}

// Tween kind `i % 7` on `t` (moves, local axis moves, full turns, unscaled rotations, scales,
// a float into `value`, Catmull-Rom path moves), so a frame costs what a mixed screen costs.
inline void StartMixedTween(engine::Transform& t, int i, float seconds, float& value) {
    using namespace engine;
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
            Tweens::Float(0.0f, 1.0f, seconds, [&value](float v) { value = v; });
            break;
        case 6:
            Tweens::MovePath(t, {{1, 2, 0}, {2, 2, 1}, {3, 0, 2}, {4, 1, 3}}, seconds,
                             {.type = PathType::CatmullRom, .orientToPath = true});
            break;
    }
}

inline int LiveParticles(const std::vector<engine::ParticleSystem*>& emitters) {
    int n = 0;
    for (const engine::ParticleSystem* ps : emitters) {
        n += ps->particleCount();
    }
    return n;
}

}  // namespace bench
