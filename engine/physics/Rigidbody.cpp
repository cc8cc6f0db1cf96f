/*
 * Keeps a body's settings and velocities in its own fields and passes them on to the Bullet side
 * while body_ is set. Setters store first and then go through SettingsChanged, which rebuilds the
 * body or just reapplies its settings, so they also work with no body. Velocity reads prefer the
 * live Bullet body over the stored fields, and pose calls go to body_ or, without one, straight to
 * the Transform. OnEnable and OnDisable join and leave the PhysicsWorld, which as a friend has
 * access to physics_ and body_.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Brings drag into 0 to 1: 1.5 becomes 1 and -0.2 becomes 0. NaN and both infinities become 0,
// since clamping cannot mend a NaN.
float ClampDrag(float value, const char* what, const std::string& object) {
    if (!std::isfinite(value) || value < 0.0f || value > 1.0f) {
        Log::Warning(std::string("Rigidbody: ") + what + " of \"" + object +
                     "\" must be 0 to 1 per second; clamped");
        return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    }
    return value;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Settings

void Rigidbody::SetMass(float kilograms) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with zero and negative values.
    if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
        Log::Warning("Rigidbody: mass of \"" + name() + "\" must be positive; kept " +
                     std::to_string(mass_));
        return;
    }
    mass_ = kilograms;
    SettingsChanged(true);
}

void Rigidbody::SetIsKinematic(bool value) {
    // Switching remakes the Bullet body, so setting the same value again does nothing.
    if (isKinematic_ != value) {
        isKinematic_ = value;
        SettingsChanged(true);
    }
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    SettingsChanged(false);
}

void Rigidbody::SetDrag(float perSecond) {
    drag_ = ClampDrag(perSecond, "drag", name());
    SettingsChanged(false);
}

void Rigidbody::SetAngularDrag(float perSecond) {
    angularDrag_ = ClampDrag(perSecond, "angular drag", name());
    SettingsChanged(false);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints_ = value;
    // The stored velocities must obey the new constraints too, or a frozen axis would keep its old
    // motion in them.
    velocity_ = MaskLinear(velocity_);
    angularVelocity_ = MaskAngular(angularVelocity_);
    SettingsChanged(false);
}

void Rigidbody::SetFreezeRotation(bool value) {
    const auto bits = static_cast<std::uint32_t>(constraints_);
    const auto rotation = static_cast<std::uint32_t>(RigidbodyConstraints::FreezeRotation);
    // Touches the three rotation bits and keeps the position ones. With FreezePositionY (8 >> 1 =
    // 4) set, freezing gives 4 | 112 = 116 and unfreezing gives 4 again; unfreezing also clears a
    // rotation axis that was frozen singly.
    SetConstraints(static_cast<RigidbodyConstraints>(value ? bits | rotation : bits & ~rotation));
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation value) {
    if (interpolation_ != value) {
        interpolation_ = value;
        if (body_) {
            body_->ResetHistory();
        }
    }
}

// With no body there is nothing to tell; the new value just stays in its field.
void Rigidbody::SettingsChanged(bool rebuild) {
    if (!body_) {
        return;
    }
    if (rebuild) {
        body_->Rebuild();
    } else {
        body_->ApplySettings();
    }
}

Vector3 Rigidbody::MaskLinear(Vector3 v) const {
    using C = RigidbodyConstraints;
    return {HasAny(constraints_, C::FreezePositionX) ? 0.0f : v.x,
            HasAny(constraints_, C::FreezePositionY) ? 0.0f : v.y,
            HasAny(constraints_, C::FreezePositionZ) ? 0.0f : v.z};
}

Vector3 Rigidbody::MaskAngular(Vector3 v) const {
    using C = RigidbodyConstraints;
    return {HasAny(constraints_, C::FreezeRotationX) ? 0.0f : v.x,
            HasAny(constraints_, C::FreezeRotationY) ? 0.0f : v.y,
            HasAny(constraints_, C::FreezeRotationZ) ? 0.0f : v.z};
}

// ---------------------------------------------------------------------------------------------
// Motion

Vector3 Rigidbody::velocity() const {
    // A body_ may have no rigid body, so both are checked before falling back to the stored
    // velocity.
    const btRigidBody* rigid = body_ ? body_->rigid() : nullptr;
    return rigid ? FromBt(rigid->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 unitsPerSecond) {
    velocity_ = MaskLinear(unitsPerSecond);
    // The field is updated in any case, but a kinematic body's Bullet velocity is left alone
    // because it comes from its moves.
    if (btRigidBody* rigid = body_ ? body_->rigid() : nullptr; rigid && !isKinematic_) {
        rigid->setLinearVelocity(ToBt(velocity_));
    }
}

Vector3 Rigidbody::angularVelocity() const {
    const btRigidBody* rigid = body_ ? body_->rigid() : nullptr;
    return rigid ? FromBt(rigid->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
    angularVelocity_ = MaskAngular(radiansPerSecond);
    if (btRigidBody* rigid = body_ ? body_->rigid() : nullptr; rigid && !isKinematic_) {
        rigid->setAngularVelocity(ToBt(angularVelocity_));
    }
}

// Force and Acceleration need a live Bullet body and are lost without one; Impulse and
// VelocityChange go through SetVelocity, so they are kept in the field and lose their frozen axes.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_) {
        return;
    }
    btRigidBody* rigid = body_ ? body_->rigid() : nullptr;
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            // Applied during the next step (Bullet clears forces after each step).
            if (rigid) {
                // Bullet divides a force by the mass, so an acceleration is multiplied by it
                // first: 3 at mass 2 is applied as 6 and speeds the body up by 3 per second.
                rigid->applyCentralForce(ToBt(mode == ForceMode::Force ? force : force * mass_));
            }
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange:
            // An impulse of 10 on mass 2 adds 5 units per second; mass_ cannot be zero here
            // because SetMass refuses it.
            SetVelocity(velocity() + (mode == ForceMode::Impulse ? force / mass_ : force));
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Pose

Vector3 Rigidbody::position() const {
    return body_ ? body_->BodyPosition() : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return body_ ? body_->BodyRotation() : transform().rotation();
}

void Rigidbody::SetPosition(Vector3 worldPosition) {
    if (body_) {
        // Teleport takes a whole pose, so the current rotation is passed along to keep it;
        // SetRotation does the same with the position.
        body_->Teleport(worldPosition, rotation());
    } else {
        transform().SetPosition(worldPosition);
    }
}

void Rigidbody::SetRotation(Quaternion worldRotation) {
    if (body_) {
        body_->Teleport(position(), worldRotation.normalized());
    } else {
        transform().SetRotation(worldRotation);
    }
}

void Rigidbody::MovePosition(Vector3 worldPosition) {
    if (body_) {
        body_->MovePosition(worldPosition);
    } else {
        transform().SetPosition(worldPosition);
    }
}

void Rigidbody::MoveRotation(Quaternion worldRotation) {
    if (body_) {
        body_->MoveRotation(worldRotation);
    } else {
        transform().SetRotation(worldRotation);
    }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Rigidbody::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Find(world())) {
        physics->AddRigidbody(*this);
    }
}

void Rigidbody::OnDisable() {
    // physics_ is null for a body that no PhysicsWorld has taken in, and then there is nothing to
    // leave.
    if (physics_) {
        physics_->RemoveRigidbody(*this);
    }
}

void Rigidbody::OnDestroy() {
    // Leaves the simulation before the world is told that the component is going away.
    OnDisable();
    // Looks the PhysicsWorld up by world instead of using physics_, so that a body already
    // switched off still reports its end. The null collider marks the Rigidbody itself as the
    // component being destroyed.
    if (PhysicsWorld* physics = PhysicsWorld::Find(world())) {
        physics->ComponentDestroyed(gameObject(), nullptr);
    }
}

}  // namespace engine
