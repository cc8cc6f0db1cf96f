#pragma once
// ColliderShapes (internal): the Bullet shape for a collider at a given world scale, and the
// shape's volume (to weigh the centre of mass of a body made of several colliders).

#include <memory>

#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"

class btCollisionShape;

namespace engine {

namespace ColliderShapes {

// The dimensions of a collider's shape at a scale, all that a Bullet shape is made from: two
// equal sizes make equal shapes, so a kept shape is reused while its size stays the same.
struct Size {
    Collider::Kind kind = Collider::Kind::Box;
    Vector3 extent;  // box: half extents; sphere: (radius, 0, 0); capsule: (radius, cylinder, 0)
    int axis = 1;    // capsule: its axis (0 x, 1 y, 2 z)
    bool operator==(const Size& o) const {
        return kind == o.kind && extent == o.extent && axis == o.axis;
    }
};

// `absScale` is the object's lossyScale with each axis made positive.
Size SizeOf(const Collider& collider, Vector3 absScale);
// A new shape of that size.
std::unique_ptr<btCollisionShape> Make(const Size& size);
std::unique_ptr<btCollisionShape> Make(const Collider& collider, Vector3 absScale);
// Cubic units at that scale.
float Volume(const Collider& collider, Vector3 absScale);

}  // namespace ColliderShapes
}  // namespace engine
