#pragma once
// RaycastHit: what a ray met — the collider, where, the surface normal and how far along.

#include "engine/core/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;          // world space
    Vector3 normal;         // world space, unit length, facing the ray's origin
    float distance = 0.0f;  // from the ray's origin, world units

    // The collider's body (null for a static collider) and transform (null without a hit).
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
