/*
 * Runs the physics of one World: it keeps a body per game object, advances the Bullet scene in
 * fixed steps and answers ray queries. Components join and leave through the add and remove calls,
 * which create, park or revive bodies. A frame first takes in changed settings and components;
 * then each step pushes Transforms into Bullet, simulates, pulls poses back and delivers triggers;
 * last come the interpolated poses. A process-wide list maps a World to its physics, and a second
 * physics world for the same World stays unregistered and ignores additions.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {
namespace {

// Rays longer than this (world units) are cut: Bullet needs a finite end point.
constexpr float kMaxRayLength = 100000.0f;

std::vector<PhysicsWorld*>& Registry() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// A body is owned by either bodies or parked, while byObject points to it in both cases without
// owning it. The bodies live on the heap, so those pointers stay valid when a vector grows or a
// body changes lists.
struct PhysicsWorld::Impl {
    explicit Impl(World& w) : world(w) { bodies.reserve(64); }

    PhysicsBody& BodyFor(GameObject& object) {
        if (auto it = byObject.find(&object); it != byObject.end()) {
            PhysicsBody& body = *it->second;
            // Empty means parked here, so the caller must add a component right away; a body left
            // empty would run in the passes for nothing.
            if (body.empty()) {
                Unpark(body);
            }
            return body;
        }
        bodies.push_back(std::make_unique<PhysicsBody>(scene, object));
        byObject[&object] = bodies.back().get();
        return *bodies.back();
    }

    PhysicsBody* Existing(const GameObject& object) const {
        auto it = byObject.find(&object);
        return it == byObject.end() ? nullptr : it->second;
    }

    // A body whose components are all off leaves the passes but keeps what it built, so a
    // pooled object switched on again costs no allocation.
    void DropIfEmpty(PhysicsBody& body) {
        if (!body.empty()) {
            return;
        }
        auto it = std::find_if(bodies.begin(), bodies.end(),
                               [&body](const auto& b) { return b.get() == &body; });
        if (it != bodies.end()) {
            parked.push_back(std::move(*it));
            // Erasing shifts the rest down instead of swapping in the last one, which keeps the
            // order of the passes.
            bodies.erase(it);
        }
    }

    // Back in use: it joins the passes last, as a new body would, and starts as one.
    void Unpark(PhysicsBody& body) {
        auto it = std::find_if(parked.begin(), parked.end(),
                               [&body](const auto& b) { return b.get() == &body; });
        if (it == parked.end()) {
            return;
        }
        body.Revive();
        // The order of parked does not matter, so the last entry fills the gap: taking B out of A,
        // B, C leaves A, C. If the body was itself last, its emptied slot is simply popped.
        bodies.push_back(std::move(*it));
        *it = std::move(parked.back());
        parked.pop_back();
    }

    // The object's physics component is destroyed: with nothing left on, so is its body.
    void Forget(GameObject& object, const Collider* collider) {
        PhysicsBody* body = Existing(object);
        if (!body) {
            return;
        }
        // Done even if other components keep the body alive, because the kept shape is recorded
        // under the address of a collider that is about to be gone.
        if (collider) {
            body->ForgetCollider(*collider);
        }
        if (!body->empty()) {
            return;
        }
        // The map is keyed by address, so the entry must go along with the body: a later object at
        // the same address would otherwise find a freed one.
        byObject.erase(&object);
        std::erase_if(parked, [body](const auto& b) { return b.get() == body; });
    }

    World& world;
    // Declared before the body lists, so it is destroyed after them; bodies hold a reference to
    // it.
    BulletScene scene;
    TriggerTracker triggers;
    // In the order objects joined, so every pass is deterministic.
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<std::unique_ptr<PhysicsBody>> parked;  // every component off
    std::unordered_map<const GameObject*, PhysicsBody*> byObject;
    // Game time in seconds not yet simulated; after a frame it is less than one step.
    double accumulator = 0.0;
    float fixedDeltaTime = DefaultFixedDeltaTime;
    int maxSubSteps = DefaultMaxSubSteps;
    long long steps = 0;
    std::uint32_t settingsVersion = 0;
    bool registered = false;
};

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {
    if (Find(world)) {
        Log::Error("PhysicsWorld: this World already has a PhysicsWorld; the new one stays idle");
        return;
    }
    Registry().push_back(this);
    // Must be set before the components are taken in below, since AddRigidbody and AddCollider
    // refuse while it is false.
    impl_->registered = true;
    impl_->scene.SetGravity(Physics::gravity());
    impl_->settingsVersion = Physics::settingsVersion();
    world.AddSystem(FramePhase::Physics, this);

    // Take in what was enabled before this world existed.
    std::vector<Rigidbody*> rigidbodies;
    world.FindObjectsOfType(rigidbodies);
    for (Rigidbody* rb : rigidbodies) {
        // Components that are off are skipped here; they register when they are enabled.
        if (rb->isActiveAndEnabled()) {
            AddRigidbody(*rb);
        }
    }
    std::vector<Collider*> colliders;
    world.FindObjectsOfType(colliders);
    for (Collider* c : colliders) {
        if (c->isActiveAndEnabled()) {
            AddCollider(*c);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    Impl& s = *impl_;
    // An idle world linked no component and joined neither the World nor the registry, so it has
    // nothing to undo.
    if (!s.registered) {
        return;
    }
    // The components outlive this world: they keep their settings and forget the link.
    for (auto& body : s.bodies) {
        if (Rigidbody* rb = body->rigidbody()) {
            // Velocities are copied out while the body still exists. Parked bodies need no such
            // visit, as they have no components left to unlink.
            body->SaveMotion();
            rb->physics_ = nullptr;
            rb->body_ = nullptr;
        }
        for (Collider* c : body->colliders()) {
            c->physics_ = nullptr;
        }
    }
    s.byObject.clear();
    s.bodies.clear();
    s.parked.clear();
    s.world.RemoveSystem(this);
    std::erase(Registry(), this);
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    for (PhysicsWorld* p : Registry()) {
        if (&p->impl_->world == &world) {
            return p;
        }
    }
    return nullptr;
}

World& PhysicsWorld::world() const {
    return impl_->world;
}
float PhysicsWorld::fixedDeltaTime() const {
    return impl_->fixedDeltaTime;
}
void PhysicsWorld::SetFixedDeltaTime(float seconds) {
    // Written as a negation so that NaN is refused too. Zero must not get through, because OnFrame
    // divides by the step.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Log::Warning("PhysicsWorld: fixed step must be a positive number of seconds; kept " +
                     std::to_string(impl_->fixedDeltaTime));
        return;
    }
    impl_->fixedDeltaTime = seconds;
}
int PhysicsWorld::maxSubSteps() const {
    return impl_->maxSubSteps;
}
void PhysicsWorld::SetMaxSubSteps(int steps) {
    // With at least one step allowed, 0 or -3 becomes 1 and the simulation cannot be stalled by
    // this setting.
    impl_->maxSubSteps = std::max(steps, 1);
}
long long PhysicsWorld::stepCount() const {
    return impl_->steps;
}
int PhysicsWorld::collisionObjectCount() const {
    return impl_->scene.world().getNumCollisionObjects();
}
int PhysicsWorld::triggerContactCount() const {
    return static_cast<int>(impl_->triggers.touchingCount());
}

// ---------------------------------------------------------------------------------------------
// Registration (from the components' OnEnable / OnDisable)

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.physics_ == this || !impl_->registered) {
        return;
    }
    collider.physics_ = this;
    impl_->BodyFor(collider.gameObject()).AddCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.physics_ != this) {
        return;
    }
    collider.physics_ = nullptr;
    impl_->triggers.Forget(collider);
    if (PhysicsBody* body = impl_->Existing(collider.gameObject())) {
        body->RemoveCollider(collider);
        impl_->DropIfEmpty(*body);
    }
}

// The component must already have been removed from its body: one that is still listed makes the
// body non-empty, and it is then kept. A null collider means there is no kept shape to drop.
void PhysicsWorld::ComponentDestroyed(GameObject& object, const Collider* collider) {
    impl_->Forget(object, collider);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (PhysicsBody* body = impl_->Existing(collider.gameObject())) {
        body->Rebuild();
    }
}

void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody) {
    if (rigidbody.physics_ == this || !impl_->registered) {
        return;
    }
    PhysicsBody& body = impl_->BodyFor(rigidbody.gameObject());
    // Returning before the links are set also protects the first Rigidbody: when the extra one is
    // removed later, its physics_ does not match and RemoveRigidbody leaves the body alone.
    if (body.rigidbody() && body.rigidbody() != &rigidbody) {
        Log::Warning("Rigidbody: \"" + rigidbody.gameObject().name() +
                     "\" already has a Rigidbody; the extra one is ignored");
        return;
    }
    rigidbody.physics_ = this;
    rigidbody.body_ = &body;
    body.SetRigidbody(&rigidbody);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody) {
    if (rigidbody.physics_ != this) {
        return;
    }
    PhysicsBody* body = rigidbody.body_;
    rigidbody.physics_ = nullptr;
    rigidbody.body_ = nullptr;
    if (body) {
        body->SetRigidbody(nullptr);
        // Colliders that are still on keep the body in the passes, now as static ones.
        impl_->DropIfEmpty(*body);
    }
}

// ---------------------------------------------------------------------------------------------
// The frame

void PhysicsWorld::OnFrame(World& world, FramePhase /*phase*/) {
    Impl& s = *impl_;
    if (Physics::settingsVersion() != s.settingsVersion) {
        s.settingsVersion = Physics::settingsVersion();
        s.scene.SetGravity(Physics::gravity());
        for (auto& body : s.bodies) {
            body->SettingsChanged();
        }
    }
    // The passes go by index, which stays usable if the vector reallocates midway, unlike an
    // iterator.
    for (size_t i = 0; i < s.bodies.size(); ++i) {
        s.bodies[i]->CheckFrameChanges();
    }
    const double step = s.fixedDeltaTime;
    s.accumulator += world.time().deltaTime();
    // A hair of tolerance so a frame of exactly one step is one step despite rounding.
    const int due = static_cast<int>(std::floor(s.accumulator / step + 1e-4));
    // Subtracts all due steps, even those cut by the limit below, so a long stall loses time
    // instead of building up debt. With a step of 0.02 and a limit of 8, a frame of 0.5 s has 25
    // due, runs 8 and drops 17. The max covers the tolerance: 0.0199999 counts as a full step and
    // would leave a tiny negative rest.
    s.accumulator = std::max(0.0, s.accumulator - due * step);
    const int steps = std::min(due, s.maxSubSteps);
    for (int k = 0; k < steps; ++k) {
        // Counts down, 3, 2, 1 for three steps, so a kinematic body can spread its move over them.
        // It never passes 0, which would mean a sync without movement.
        RunStep(steps - k);
    }
    // How far the game's clock has run past the last step, for the bodies drawn in between.
    const auto alpha = static_cast<float>(std::clamp(s.accumulator / step, 0.0, 1.0));
    // Runs even in frames without a step, which is what smooths the display: at a step of 0.02 and
    // frames of 0.005, alpha goes 0.25, 0.5, 0.75 between steps.
    for (size_t i = 0; i < s.bodies.size(); ++i) {
        s.bodies[i]->ShowInterpolated(alpha);
    }
}

void PhysicsWorld::RunStep(int remainingSteps) {
    Impl& s = *impl_;
    for (size_t i = 0; i < s.bodies.size(); ++i) {
        s.bodies[i]->PushTransform(remainingSteps);
    }
    if (s.scene.holdsNothing()) {
        s.scene.StepEmpty();  // a scene without physics objects (a headless run, a menu)
    } else {
        s.scene.Step(s.fixedDeltaTime);
    }
    ++s.steps;
    for (size_t i = 0; i < s.bodies.size(); ++i) {
        s.bodies[i]->PullTransform();
    }
    // Comes after the pull, so whatever reacts to a trigger sees the Transforms of the step just
    // made.
    s.triggers.Collect(s.scene.dispatcher());
    s.triggers.Deliver();
}

void PhysicsWorld::SyncTransforms() {
    Impl& s = *impl_;
    for (size_t i = 0; i < s.bodies.size(); ++i) {
        s.bodies[i]->PushTransform(0);
    }
    // Bullet's ray test first sorts out objects by their bounding boxes, which a push alone may
    // leave at the old place.
    s.scene.world().updateAabbs();
}

// ---------------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit* hit,
                           QueryTriggerInteraction triggers) {
    // A zero direction cannot be normalised, and the negated test also refuses a NaN distance. An
    // infinite distance passes and is cut to kMaxRayLength.
    if (!Finite(origin) || !Finite(direction) || direction.sqrMagnitude() <= 0.0f ||
        !(maxDistance > 0.0f)) {
        return false;
    }
    // Lets the ray see moves that game code made since the last step.
    SyncTransforms();
    const float length = std::min(maxDistance, kMaxRayLength);
    const bool hitTriggers =
        triggers == QueryTriggerInteraction::Collide ||
        (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
    BulletScene::RayResult result;
    if (!impl_->scene.Raycast(ToBt(origin), ToBt(direction.normalized()), length, layerMask,
                              hitTriggers, result)) {
        return false;
    }
    // The tag leads from the Bullet object back to its body, which uses the child index to pick
    // the collider within a compound. If either lookup fails, the ray counts as a miss.
    const CollisionTag* tag = TagOf(result.object);
    Collider* collider = tag ? tag->body->ColliderAt(*result.object, result.childIndex) : nullptr;
    if (!collider) {
        return false;
    }
    // May be null for a plain yes or no query; it is written only on success, so a miss leaves the
    // caller's data untouched.
    if (hit) {
        hit->collider = collider;
        hit->point = FromBt(result.point);
        hit->normal = FromBt(result.normal).normalized();
        hit->distance = result.distance;
    }
    return true;
}

}  // namespace engine
