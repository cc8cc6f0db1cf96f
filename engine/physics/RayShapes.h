#pragma once
// RayShapes (internal): exact ray tests against the primitives our colliders make (box,
// sphere, capsule, and compounds of them). Bullet's own convex ray cast is iterative and a few
// millimetres off; these are closed-form. A ray that starts inside a shape does not hit it.

class btCollisionShape;
class btTransform;
class btVector3;

namespace engine::RayShapes {

struct Hit {
    float distance = 0.0f;        // along the unit direction
    int childIndex = -1;          // compound child, -1 for a single shape
    float normal[3] = {0, 0, 0};  // world space, unit length
};

// The nearest hit within `maxDistance` of `origin` along the unit `direction`.
bool Cast(const btCollisionShape& shape, const btTransform& frame, const btVector3& origin,
          const btVector3& direction, float maxDistance, Hit& out);

}  // namespace engine::RayShapes
