#pragma once
// RollingRamp: the physics load the benchmarks share — balls rolling down a 40-long ramp
// (tilted 10 degrees towards +Z, with walls) through trigger zones into a recycling trigger
// that puts each ball back on top, as the pool respawns a product.

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace bench {

// Counts the balls passing a zone along the ramp.
class ZoneCounter : public engine::Component {
public:
    explicit ZoneCounter(long long& enters) : enters_(enters) {}
    void OnTriggerEnter(engine::Collider& /*other*/) override { ++enters_; }

private:
    long long& enters_;
};

// At the end of the ramp: back to a spawn point on top, without speed.
class Recycler : public engine::Component {
public:
    Recycler(long long& enters, int balls) : enters_(enters), balls_(balls) {}
    void OnTriggerEnter(engine::Collider& other) override {
        ++enters_;
        if (engine::Rigidbody* rb = other.attachedRigidbody()) {
            const int i = next_++ % balls_;
            rb->SetVelocity(engine::Vector3::zero());
            rb->SetPosition(SpawnPoint(i));
        }
    }
    static engine::Vector3 SpawnPoint(int i) {
        return {-2.0f + 0.6f * static_cast<float>(i % 8), 5.0f + 0.6f * static_cast<float>(i / 8),
                -18.0f};
    }

private:
    long long& enters_;
    int balls_;
    int next_ = 0;
};

// Builds the ramp, `zones` trigger zones and `balls` balls of `radius`; every trigger enter
// counts into `enters`.
inline void BuildRollingRamp(engine::World& world, int balls, int zones, float radius,
                             long long& enters) {
    using namespace engine;
    GameObject& ramp = world.CreateGameObject("Ramp");
    ramp.transform().SetEulerAngles({10, 0, 0});
    ramp.AddComponent<BoxCollider>().SetSize({6, 0.5f, 40});
    for (float x : {-3.2f, 3.2f}) {
        GameObject& wall = world.CreateGameObject("Wall", &ramp.transform());
        wall.transform().SetLocalPosition({x, 1, 0});
        wall.AddComponent<BoxCollider>().SetSize({0.4f, 2, 40});
    }
    for (int z = 0; z < zones; ++z) {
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
    recycle.AddComponent<Recycler>(enters, balls);
    for (int i = 0; i < balls; ++i) {
        GameObject& ball = world.CreateGameObject("Ball");
        ball.transform().SetPosition(Recycler::SpawnPoint(i));
        ball.AddComponent<SphereCollider>().SetRadius(radius);
        ball.AddComponent<Rigidbody>();
    }
}

}  // namespace bench
