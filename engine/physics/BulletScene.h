#pragma once
// BulletScene (internal to the physics layer): the Bullet world behind a PhysicsWorld — its
// collision configuration, broadphase with our layer filter, and solver — plus conversions
// between our math types and Bullet's. Bullet's axes are ours, component for component.

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class PhysicsBody;

// What each of our Bullet collision objects points to (its user pointer).
struct CollisionTag {
    PhysicsBody* body = nullptr;   // the object's physics side
    GameObject* object = nullptr;  // the object itself (layer, hierarchy)
    Collider* collider = nullptr;  // its collider; null on a rigid body (see ColliderAt)
    bool isTrigger = false;
    bool collides = true;  // false for a rigid body without a solid collider
    bool moving = false;   // belongs to a Rigidbody (dynamic or kinematic)
    bool dynamic = false;  // the shape of a dynamic body
};

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}
inline const CollisionTag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<const CollisionTag*>(object->getUserPointer()) : nullptr;
}

// Whether two of our collision objects may touch at all: never parts of one object (or of an
// object and its descendants), only layer pairs the matrix allows, a trigger only when a
// Rigidbody is involved, a solid contact only when a dynamic body is.
bool ShouldCollide(const CollisionTag& a, const CollisionTag& b);

class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }

    void AddBody(btRigidBody& body);
    void AddObject(btCollisionObject& object);
    void Remove(btCollisionObject& object);
    // Drops the object's pairs so the filter decides them again (layer or matrix changed).
    void RefreshPairs(btCollisionObject& object);
    // After a static object was moved.
    void UpdateBounds(btCollisionObject& object);
    void SetGravity(Vector3 gravity);
    // One fixed step of `seconds`.
    void Step(float seconds);
    // True while nothing is in the simulation (no collision object or constraint).
    bool holdsNothing() const;
    // A step of a world that holds nothing: only the broadphase keeps state from step to step
    // (its rotation of new proxies into the settled tree), so only it is stepped.
    void StepEmpty();

    struct RayResult {
        const btCollisionObject* object = nullptr;
        int childIndex = -1;  // compound child that was hit, -1 for a single shape
        btVector3 point;
        btVector3 normal;
        float distance = 0.0f;
    };
    // The closest object within `distance` along the unit `direction` from `from` whose layer
    // is in `layerMask`.
    bool Raycast(const btVector3& from, const btVector3& direction, float distance,
                 std::uint32_t layerMask, bool hitTriggers, RayResult& out);

private:
    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    // Closed-form sphere-box contacts (balls on floors and in box zones) instead of GJK.
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    Filter filter_;
};

}  // namespace engine
