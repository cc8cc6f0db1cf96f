#pragma once
// PhysicsWorld: the simulation of one World's rigid bodies and colliders, run in the frame's
// physics phase as fixed steps.
//
// Each frame adds the game time that passed (Time::deltaTime) to an accumulator and runs one
// step of fixedDeltaTime (default 1/50 s) per whole step it holds — at most maxSubSteps
// (default 8); time beyond that is dropped so a hitch slows the game instead of snowballing,
// and what is left below one step waits for the next frame. Around each step:
//   1. Transforms moved by game code are pushed to Bullet: a dynamic body or static collider is
//      placed there; a kinematic body moves there over this frame's steps, like MovePosition.
//   2. Bullet steps.
//   3. Dynamic (and moving kinematic) bodies write their pose back to their Transforms.
//   4. Trigger contacts that began are delivered (order: see TriggerTracker.h).
//
// Components find their PhysicsWorld when enabled; colliders and bodies that exist before it is
// made are taken in when it is made. Make it after its World and destroy it before. An object
// whose physics components are all switched off keeps its Bullet side aside (out of the
// simulation) until they come back on or are destroyed, so pooled objects allocate nothing.

#include <memory>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public WorldSystem {
public:
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    static constexpr int DefaultMaxSubSteps = 8;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of `world`, or null when it has none.
    static PhysicsWorld* Find(const World& world);

    World& world() const;
    float fixedDeltaTime() const;
    // Seconds per step; values that are not positive are refused (logged).
    void SetFixedDeltaTime(float seconds);
    int maxSubSteps() const;
    void SetMaxSubSteps(int steps);

    // As Physics::Raycast, in this world.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                 RaycastHit* hit, QueryTriggerInteraction triggers);
    // Pushes Transform changes made by game code to static colliders and dynamic bodies now
    // (queries do this themselves); kinematic bodies take theirs as moves in the next step.
    void SyncTransforms();

    // ---- Diagnostics
    long long stepCount() const;
    // Bullet collision objects now simulated: bodies, static colliders, triggers.
    int collisionObjectCount() const;
    // Trigger contacts (trigger, other) touching after the last step.
    int triggerContactCount() const;

    void OnFrame(World& world, FramePhase phase) override;

private:
    friend class Collider;
    friend class Rigidbody;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    // A collider (or, with null, the Rigidbody) of `object` is being destroyed.
    void ComponentDestroyed(GameObject& object, const Collider* collider);
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    void RunStep(int remainingSteps);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
