/*
 * Keeps a collider's registration with its PhysicsWorld in step with the component's life and
 * passes shape edits on to it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::SetCenter(Vector3 localCenter) {
    center_ = localCenter;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ != value) {
        isTrigger_ = value;
        ShapeChanged();
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* rb = GetComponent<Rigidbody>();
    // A disabled Rigidbody counts as none.
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

void Collider::ShapeChanged() {
    // Edits made while unregistered stay in the fields until a shape is next built.
    if (physics_) {
        physics_->ColliderChanged(*this);
    }
}

void Collider::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Find(world())) {
        physics->AddCollider(*this);
    }
}

void Collider::OnDisable() {
    if (physics_) {
        physics_->RemoveCollider(*this);
    }
}

void Collider::OnDestroy() {
    OnDisable();
    // Looked up afresh, since `physics_` is null for a collider that is not simulated.
    if (PhysicsWorld* physics = PhysicsWorld::Find(world())) {
        physics->ComponentDestroyed(gameObject(), this);
    }
}

}  // namespace engine
