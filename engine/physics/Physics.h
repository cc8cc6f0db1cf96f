#pragma once
// Physics: the project-wide physics settings (gravity, which layers collide, whether queries
// see triggers) and ray queries against the current World's PhysicsWorld.
//
// Layer pairs all collide by default; IgnoreLayerCollision switches a pair off (both ways). A
// change takes effect from the next physics step.

#include <cstdint>
#include <limits>

#include "engine/core/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::queriesHitTriggers() says
    Ignore,
    Collide,
};

class Physics {
public:
    // Every layer but "Ignore Raycast" (2).
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The closest enabled collider on a layer of `layerMask` that the ray from `origin` along
    // `direction` (any length but zero) meets within `maxDistance`. Fills `hit` when given.
    // Colliders moved by game code since the last step are found where they are now.
    // False without a PhysicsWorld for the current World.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers, RaycastHit* hit = nullptr,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit,
                        float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers) {
        return Raycast(origin, direction, maxDistance, layerMask, hit);
    }

    // Default true: rays hit triggers unless a query says otherwise.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // Units per second squared; default (0, -9.81, 0).
    static Vector3 gravity();
    static void SetGravity(Vector3 value);

    // The collision matrix over layer indices 0..31 (out-of-range indices are logged).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // True when objects on these layers collide (and trigger each other).
    static bool LayersCollide(int layerA, int layerB);

    // Back to the defaults above (tests).
    static void ResetForTests();

    // Bumped on every change of gravity or of the matrix, so worlds can tell they must refresh.
    static std::uint32_t settingsVersion();
};

}  // namespace engine
