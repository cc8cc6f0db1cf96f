#pragma once
// Collider: the shape an object has for physics — solid (bodies bounce off it) or a trigger
// (it only reports what enters it). BoxCollider, SphereCollider and CapsuleCollider are the
// kinds; this base holds what they share.
//
// A collider on an object with an enabled Rigidbody moves with that body; without one it is
// static (it follows its Transform when game code moves it). A collider on a child of a body's
// object is such a static collider too: it follows the body but never touches it, and pushes
// nothing with the body's velocity. Sizes are in the object's local units and follow the
// Transform's lossyScale. Disabling the component, deactivating the object or destroying
// either removes the shape from the simulation at once.

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    enum class Kind { Box, Sphere, Capsule };

    // Centre of the shape in the object's local space.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 localCenter);

    // A trigger never pushes anything; bodies pass through it and OnTriggerEnter is called on
    // the components of both objects when they first touch.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // The enabled Rigidbody on the same object, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    virtual Kind kind() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Subclasses call this when their size changes, so the physics shape is rebuilt.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    Vector3 center_;
    bool isTrigger_ = false;
    // The physics world this collider is registered with, null while it is not simulated.
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace engine
