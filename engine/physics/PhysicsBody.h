#pragma once
// PhysicsBody (internal to the physics layer): one object's side of the Bullet world.
//
// With an enabled Rigidbody the object is one btRigidBody whose shape is its solid colliders
// (several make a compound, centred on their volume-weighted middle, the centre of mass).
// Every other collider — each static collider, and each trigger — is a collision object of its
// own that follows the object. Any change of the components rebuilds it all at once; around
// every fixed step the Transform and Bullet are synchronised both ways.
//
// What a rebuild takes out of the simulation is kept: the next build makes the Bullet body and
// collision objects anew in the same memory and reuses the shapes whose size is unchanged, so
// switching a pooled object off and on (or a body between kinematic and dynamic) allocates
// nothing, and the result is exactly what a first build gives. A body whose components are all
// off is parked by its PhysicsWorld with what it built.

#include <memory>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/ColliderShapes.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

class PhysicsBody {
public:
    PhysicsBody(BulletScene& scene, GameObject& object);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    GameObject& object() const { return object_; }
    Rigidbody* rigidbody() const { return rigidbody_; }
    const std::vector<Collider*>& colliders() const { return colliders_; }
    bool empty() const { return !rigidbody_ && colliders_.empty(); }
    // Each of these rebuilds the Bullet side.
    void SetRigidbody(Rigidbody* rigidbody);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void Rebuild();
    // Back to the state of a new body (a parked one taken into use again); what was built stays.
    void Revive();
    // The collider is destroyed: drops the shape kept for it.
    void ForgetCollider(const Collider& collider);

    // The collider a contact point or ray hit on `object` belongs to (`childIndex` as Bullet
    // reports it, -1 for a single shape); null when none.
    Collider* ColliderAt(const btCollisionObject& object, int childIndex) const;
    int collisionObjectCount() const;

    // ---- Synchronisation
    // Once per frame: a new layer re-runs the pair filter, a new scale rebuilds the shapes.
    void CheckFrameChanges();
    // After the project settings changed (gravity, collision matrix).
    void SettingsChanged();
    // Before a step: pushes Transform changes made by game code. With `remainingSteps` > 0 a
    // kinematic body also takes its share of this frame's move; 0 only syncs for a query.
    void PushTransform(int remainingSteps);
    // After a step: writes a moving body's pose back to the Transform.
    void PullTransform();
    // After the frame's steps, for an interpolating body: the Transform gets the display pose,
    // `alpha` (0..1) of the way from the previous step's pose to the last one's (a kinematic
    // body: where game code last sent it).
    void ShowInterpolated(float alpha);
    // Forgets the step poses (a teleport, a rebuild): the next display starts at the body.
    void ResetHistory();

    // ---- Used by Rigidbody
    btRigidBody* rigid() const { return rigid_; }
    void ApplySettings();
    Vector3 BodyPosition() const;
    Quaternion BodyRotation() const;
    void Teleport(Vector3 position, Quaternion rotation);
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    // Copies the body's velocities into the Rigidbody (before a rebuild or removal).
    void SaveMotion();

private:
    // A collider that is a collision object of its own.
    struct Slot {
        Collider* collider = nullptr;
        std::unique_ptr<btCollisionObject> object;
        CollisionTag tag;
        Vector3 offset;  // collider centre in the object's scaled local frame
    };
    // The shape built for a collider, with the size it was built at.
    struct Kept {
        const Collider* collider = nullptr;
        ColliderShapes::Size size;
        std::unique_ptr<btCollisionShape> shape;
    };
    // One child of a compound body shape, as it was built.
    struct CompoundPart {
        const Collider* collider = nullptr;
        ColliderShapes::Size size;
        Vector3 offset;
        bool operator==(const CompoundPart& o) const {
            return collider == o.collider && size == o.size && offset == o.offset;
        }
    };

    void Destroy();
    void BuildRigidBody(Vector3 scale, Vector3 position, Quaternion rotation);
    void BuildSlot(Collider& collider, Vector3 scale, Vector3 position, Quaternion rotation);
    // The kept shape of a collider, made anew when its size changed.
    btCollisionShape& KeptShape(const Collider& collider, Vector3 absScale);
    // The body's compound of solids_ (centerOfMass_ set), reused while its parts are unchanged.
    btCollisionShape& Compound(Vector3 scale);
    // The Bullet pose of the body for an object pose (the centre of mass is offset).
    btTransform BodyTransform(Vector3 position, Quaternion rotation) const;
    void PlaceSlots(Vector3 position, Quaternion rotation);
    void RememberTransform();
    bool dynamic() const;
    bool interpolates() const;
    // Puts the body's own pose back on a Transform that shows an interpolated one (before a
    // rebuild reads it), unless game code has moved it since.
    void RestoreBodyPose();

    BulletScene& scene_;
    GameObject& object_;
    Rigidbody* rigidbody_ = nullptr;
    std::vector<Collider*> colliders_;  // in the order they were enabled

    btRigidBody* rigid_ = nullptr;   // the body in the simulation, or null
    std::vector<Collider*> solids_;  // the body's colliders, in compound child order
    CollisionTag bodyTag_;
    Vector3 centerOfMass_;      // in the object's rotated, scaled local frame
    std::vector<Slot*> slots_;  // in the simulation: the first of slotStore_

    // What was built, kept for the next build.
    std::unique_ptr<btRigidBody> rigidStore_;
    std::vector<std::unique_ptr<Slot>> slotStore_;
    std::vector<Kept> shapes_;  // one per collider
    std::unique_ptr<btCollisionShape> placeholder_;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes_;
    std::unique_ptr<btCompoundShape> compound_;  // declared after the children it points to
    std::vector<CompoundPart> compoundParts_;
    std::vector<CompoundPart> compoundScratch_;

    // The Transform as it was after our last sync: a difference means game code moved it.
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
    Vector3 syncedScale_;
    int layer_ = 0;

    // Pending moves (MovePosition / MoveRotation, or a kinematic Transform change).
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    bool movedThisStep_ = false;

    // Interpolation: the object's pose after the last two steps; showing_ while the Transform
    // holds a display pose rather than the body's own.
    Vector3 prevPosition_;
    Vector3 curPosition_;
    Quaternion prevRotation_;
    Quaternion curRotation_;
    bool showing_ = false;
};

}  // namespace engine
