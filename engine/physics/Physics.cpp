/*
 * Holds one process-wide settings record, created on first use, and forwards ray queries to the
 * current World's PhysicsWorld. Setting gravity, editing the layer matrix and resetting each raise
 * a version number that others can compare with the one they last saw. The trigger setting does
 * not raise it.
 */
#include "engine/physics/Physics.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

struct Settings {
    Vector3 gravity = kDefaultGravity;
    bool queriesHitTriggers = true;
    // Bit b of row a: layers a and b do NOT collide.
    std::array<std::uint32_t, 32> ignored{};
    std::uint32_t version = 1;
    bool warnedNoWorld = false;
};

Settings& State() {
    static Settings settings;
    return settings;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit* hit, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = World::HasCurrent() ? PhysicsWorld::Find(World::Current()) : nullptr;
    if (!physics) {
        // Logged once, not per ray, until ResetForTests clears the flag.
        if (!State().warnedNoWorld) {
            State().warnedNoWorld = true;
            Log::Warning("Physics.Raycast: the current World has no PhysicsWorld; nothing is hit");
        }
        return false;
    }
    return physics->Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

bool Physics::queriesHitTriggers() {
    return State().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool value) {
    State().queriesHitTriggers = value;
}

Vector3 Physics::gravity() {
    return State().gravity;
}
void Physics::SetGravity(Vector3 value) {
    State().gravity = value;
    ++State().version;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("Physics.IgnoreLayerCollision: layers must be 0 to 31 (got " +
                   std::to_string(layerA) + ", " + std::to_string(layerB) + ")");
        return;
    }
    auto& rows = State().ignored;
    const auto a = static_cast<size_t>(layerA);
    const auto b = static_cast<size_t>(layerB);
    if (ignore) {
        // Both rows are written, so the matrix stays symmetric and a lookup needs only one row.
        // Ignoring layers 3 and 5 sets bit 5 of row 3 and bit 3 of row 5.
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    } else {
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    }
    ++State().version;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // The check guards both the array index and the shift. False means "not ignored", which is
    // what makes LayersCollide true for such layers.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        return false;
    }
    return (State().ignored[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

bool Physics::LayersCollide(int layerA, int layerB) {
    // Objects on an out-of-range layer collide with everything (they still exist).
    return !GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::ResetForTests() {
    const std::uint32_t version = State().version;
    State() = Settings{};
    // The count carries on past the reset; back at 1 it could equal a version already seen and
    // hide the change.
    State().version = version + 1;
}

std::uint32_t Physics::settingsVersion() {
    return State().version;
}

}  // namespace engine
