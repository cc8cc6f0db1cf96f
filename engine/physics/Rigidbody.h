#pragma once
// Rigidbody: makes its object move under physics — gravity, velocity and collisions — or, when
// kinematic, move only where game code sends it (MovePosition / MoveRotation), pushing dynamic
// bodies out of the way with the velocity the move implies.
//
// The body is the object's own colliders (solid ones form its shape; triggers ride along).
// Its pose is written back to the Transform after every physics step; moving the Transform
// from game code teleports a dynamic body (keeping its velocity) and is a move for a kinematic
// one. Bodies never fall asleep. Without a PhysicsWorld the settings are kept and the Move
// calls place the Transform directly.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class PhysicsBody;
class PhysicsWorld;

// Axes a body may not move along or turn about (world axes), as a bit set.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                             static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(bits)) != 0;
}

// How a body is drawn between physics steps. Steps run at a fixed rate (50 Hz) while frames
// come at the display's (60 Hz gets 0, 1 or 2 steps a frame), so a body drawn at its step pose
// judders. Interpolate shows it between its last two step poses instead (one step behind, in
// exchange for even motion); a kinematic body is shown where game code last sent it.
enum class RigidbodyInterpolation { None, Interpolate };

// How AddForce treats its vector.
enum class ForceMode {
    Force,           // newtons, over the step: mass matters
    Acceleration,    // units per second squared, over the step
    Impulse,         // newton-seconds, at once: mass matters
    VelocityChange,  // units per second, at once
};

class Rigidbody : public Component {
public:
    // ---- Settings
    // Kilograms; a value that is not positive is refused (logged) and the old one kept.
    float mass() const { return mass_; }
    void SetMass(float kilograms);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    // Fraction of linear / angular velocity lost per second (0 = none).
    float drag() const { return drag_; }
    void SetDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints value);
    // All three rotation axes at once.
    bool freezeRotation() const {
        return HasAny(constraints_, RigidbodyConstraints::FreezeRotation);
    }
    void SetFreezeRotation(bool value);
    // With Interpolate the Transform (and so everything drawn from it or following it) holds the
    // display pose after each physics phase; position() and rotation() stay the body's own.
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation value);

    // ---- Motion
    // Units per second. For a kinematic body: the velocity its last step's move implied
    // (setting it has no effect on a kinematic body).
    Vector3 velocity() const;
    void SetVelocity(Vector3 unitsPerSecond);
    // Radians per second about each world axis (frozen axes stay 0).
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    // ---- Pose (of the object's origin, world space)
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports body and Transform at once, with no implied velocity.
    void SetPosition(Vector3 worldPosition);
    void SetRotation(Quaternion worldRotation);
    // Moves there during the next physics step(s) of this frame; a kinematic body gets the
    // velocity the move implies, a dynamic one is placed there keeping its velocity. The last
    // call before a step wins.
    void MovePosition(Vector3 worldPosition);
    void MoveRotation(Quaternion worldRotation);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;

    // Frozen components of a velocity zeroed.
    Vector3 MaskLinear(Vector3 v) const;
    Vector3 MaskAngular(Vector3 v) const;
    // Tells the body that a setting changed; `rebuild` when the Bullet body must be remade.
    void SettingsChanged(bool rebuild);

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    // Velocities kept while no Bullet body exists (and carried across rebuilds).
    Vector3 velocity_;
    Vector3 angularVelocity_;

    PhysicsWorld* physics_ = nullptr;
    PhysicsBody* body_ = nullptr;  // the object's Bullet side while simulated
};

}  // namespace engine
