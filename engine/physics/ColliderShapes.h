#pragma once
// ColliderShapes (internal): the Bullet shape for a collider at a given world scale, and the
// shape's volume (to weigh the centre of mass of a body made of several colliders).

#include <memory>

#include "engine/core/math/Vector3.h"

class btCollisionShape;

namespace engine {

class Collider;

namespace ColliderShapes {

// A new shape; `absScale` is the object's lossyScale with each axis made positive.
std::unique_ptr<btCollisionShape> Make(const Collider& collider, Vector3 absScale);
// Cubic units at that scale.
float Volume(const Collider& collider, Vector3 absScale);

}  // namespace ColliderShapes
}  // namespace engine
