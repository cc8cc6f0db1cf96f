#pragma once
// Shared set-up for the physics tests: a World with its PhysicsWorld, builders for the usual
// shapes, and a component that records the trigger calls it gets.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Writes "<object>.<tag><<other object>" for each OnTriggerEnter, then runs `onEnter`.
class TriggerRecorder : public Component {
public:
    TriggerRecorder(std::vector<std::string>& log, std::string tag)
        : log_(log), tag_(std::move(tag)) {}
    void OnTriggerEnter(Collider& other) override {
        log_.push_back(gameObject().name() + "." + tag_ + "<" + other.gameObject().name());
        if (onEnter) {
            onEnter(other);
        }
    }
    std::function<void(Collider&)> onEnter;

private:
    std::vector<std::string>& log_;
    std::string tag_;
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        Physics::ResetForTests();
        LayerMask::ResetForTests();
        world.MakeCurrent();
    }
    ~PhysicsTest() override { Physics::ResetForTests(); }

    void Frames(int count, float seconds = 0.02f) {
        for (int i = 0; i < count; ++i) {
            world.Tick(seconds);
        }
    }

    // A static box (a floor, a wall, a trigger zone).
    BoxCollider& StaticBox(const std::string& name, Vector3 position, Vector3 size,
                           bool trigger = false) {
        GameObject& o = world.CreateGameObject(name);
        o.transform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    // A 20 x 1 x 20 floor whose top is at y = 0.
    BoxCollider& Floor() { return StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20}); }

    // A ball with a Rigidbody (gravity as asked).
    Rigidbody& Ball(const std::string& name, Vector3 position, float radius = 0.5f,
                    bool gravity = true) {
        GameObject& o = world.CreateGameObject(name);
        o.transform().SetPosition(position);
        o.AddComponent<SphereCollider>().SetRadius(radius);
        auto& rb = o.AddComponent<Rigidbody>();
        rb.SetUseGravity(gravity);
        return rb;
    }

    Rigidbody& KinematicBall(const std::string& name, Vector3 position, float radius = 0.5f) {
        Rigidbody& rb = Ball(name, position, radius, false);
        rb.SetIsKinematic(true);
        return rb;
    }

    TriggerRecorder& Record(GameObject& object, const std::string& tag) {
        return object.AddComponent<TriggerRecorder>(log, tag);
    }

    bool RayHits(Vector3 origin, Vector3 direction, RaycastHit* hit = nullptr,
                 std::uint32_t mask = Physics::DefaultRaycastLayers) {
        return Physics::Raycast(origin, direction, Physics::Infinity, mask, hit);
    }

    World world;
    PhysicsWorld physics{world};
    std::vector<std::string> log;
};

}  // namespace physics_test
