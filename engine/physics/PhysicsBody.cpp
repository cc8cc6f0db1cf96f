/*
 * Gives one GameObject its presence in the Bullet world: a rigid body shaped by the solid
 * colliders when there is a Rigidbody, plus a separate collision object (a slot) per trigger, or
 * per collider when there is none. Rebuild removes it all and builds again from the current
 * Transform, reusing kept memory and shapes. PushTransform sends Transform edits and requested
 * moves to Bullet, and PullTransform writes the result back. ShowInterpolated may put a blended
 * pose in the Transform, which RestoreBodyPose takes out again. The synced pose tells game code's
 * edits from poses written here.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float kFriction = 0.5f;
// Shape of a body with no solid collider: it never touches anything (its tag says so), but
// Bullet needs some shape to integrate it.
constexpr float kPlaceholderRadius = 0.5f;

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

btVector3 FreeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    // Bullet multiplies by these factors per axis, 1 free and 0 locked: freezing X and Z gives (0,
    // 1, 0).
    return {HasAny(c, x) ? 0.0f : 1.0f, HasAny(c, y) ? 0.0f : 1.0f, HasAny(c, z) ? 0.0f : 1.0f};
}

}  // namespace

PhysicsBody::PhysicsBody(BulletScene& scene, GameObject& object) : scene_(scene), object_(object) {
    bodyTag_.body = this;
    bodyTag_.object = &object;
}

PhysicsBody::~PhysicsBody() {
    // The scene holds raw pointers, so the objects must leave it before the members that own them
    // are freed.
    Destroy();
}

bool PhysicsBody::dynamic() const {
    return rigidbody_ && !rigidbody_->isKinematic();
}

bool PhysicsBody::interpolates() const {
    return rigidbody_ && rigid_ &&
           rigidbody_->interpolation() == RigidbodyInterpolation::Interpolate;
}

// ---------------------------------------------------------------------------------------------
// Building

void PhysicsBody::SetRigidbody(Rigidbody* rigidbody) {
    // Velocities go to the outgoing Rigidbody, so this must come before the pointer changes. With
    // the body then destroyed, the SaveMotion inside Rebuild does nothing and the new Rigidbody
    // keeps its own stored velocity.
    SaveMotion();
    Destroy();
    rigidbody_ = rigidbody;
    Rebuild();
}

void PhysicsBody::AddCollider(Collider& collider) {
    // A collider listed twice would become two parts or two slots. The rebuild runs either way.
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) {
        colliders_.push_back(&collider);
    }
    Rebuild();
}

void PhysicsBody::RemoveCollider(Collider& collider) {
    // The collider's kept shape stays in `shapes_`, ready for when it is added again;
    // ForgetCollider is what drops it.
    std::erase(colliders_, &collider);
    Rebuild();
}

void PhysicsBody::Rebuild() {
    // The order matters: the simulated pose is put back before the Transform is read below, and
    // velocities are saved while the body still exists.
    RestoreBodyPose();
    SaveMotion();
    Destroy();
    if (empty()) {
        return;
    }
    Transform& t = object_.transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    syncedScale_ = t.lossyScale();
    layer_ = object_.layer();
    // The body comes before the slots, because BuildSlot takes its flags, tag and pose from
    // `rigid_`.
    if (rigidbody_) {
        BuildRigidBody(syncedScale_, position, rotation);
    }
    for (Collider* c : colliders_) {
        // With a Rigidbody the solid colliders are already part of the body's shape, so only
        // triggers get a slot.
        if (!rigidbody_ || c->isTrigger()) {
            BuildSlot(*c, syncedScale_, position, rotation);
        }
    }
    RememberTransform();
    ResetHistory();
}

void PhysicsBody::BuildRigidBody(Vector3 scale, Vector3 position, Quaternion rotation) {
    // Sizes use the positive scale, centres the signed one, so a mirrored object has its shape on
    // the mirrored side: centre x 2 at scale -1 lies at -2.
    const Vector3 absScale = Abs(scale);
    solids_.clear();
    for (Collider* c : colliders_) {
        if (!c->isTrigger()) {
            solids_.push_back(c);
        }
    }
    centerOfMass_ = Vector3::zero();
    btCollisionShape* shape = nullptr;
    if (solids_.empty()) {
        if (!placeholder_) {
            placeholder_ = std::make_unique<btSphereShape>(kPlaceholderRadius);
        }
        shape = placeholder_.get();
    } else if (solids_.size() == 1) {
        // A Bullet shape is centred on its body's origin, so a lone collider needs no compound:
        // the centre of mass moves to the collider's centre instead.
        shape = &KeptShape(*solids_[0], absScale);
        centerOfMass_ = Vector3::Scale(solids_[0]->center(), scale);
    } else {
        float total = 0.0f;
        Vector3 weighted;
        for (Collider* c : solids_) {
            // The floor keeps `total` above zero for the division below, even when the volumes are
            // vanishingly small.
            const float volume = std::max(ColliderShapes::Volume(*c, absScale), 1e-9f);
            weighted += Vector3::Scale(c->center(), scale) * volume;
            total += volume;
        }
        // Volumes 1 and 3 with centres at x 0 and 4 give 12 / 4 = 3. Compound subtracts this value
        // from each part, so it has to be set first.
        centerOfMass_ = weighted / total;
        shape = &Compound(scale);
    }

    const bool isDynamic = dynamic();
    // Bullet treats zero mass as immovable and flags the body static; the flag is exchanged for
    // the kinematic one further down.
    const float mass = isDynamic ? rigidbody_->mass() : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (isDynamic) {
        shape->calculateLocalInertia(mass, inertia);
    }
    // There is no motion state: poses are exchanged through the world transform in PushTransform
    // and PullTransform.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = BodyTransform(position, rotation);
    info.m_friction = kFriction;
    // The body built last time is made anew in its own memory: exactly a fresh body, no
    // allocation (a pooled object is switched off and on many times a second).
    if (rigidStore_) {
        // The old body must already be out of the scene, as the new one takes over its address.
        std::destroy_at(rigidStore_.get());
        std::construct_at(rigidStore_.get(), info);
    } else {
        rigidStore_ = std::make_unique<btRigidBody>(info);
    }
    rigid_ = rigidStore_.get();
    if (!isDynamic) {
        rigid_->setCollisionFlags(
            (rigid_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
            btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // Gravity is ours per body; no gyroscopic term (as game engines do by default; it costs).
    rigid_->setFlags((rigid_->getFlags() | BT_DISABLE_WORLD_GRAVITY) &
                     ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    // Bodies never sleep: a resting body must notice the floor going away.
    rigid_->setActivationState(DISABLE_DEACTIVATION);
    bodyTag_.collider = nullptr;
    bodyTag_.isTrigger = false;
    bodyTag_.collides = !solids_.empty();
    bodyTag_.moving = true;
    bodyTag_.dynamic = isDynamic;
    rigid_->setUserPointer(&bodyTag_);
    // Adding the body would replace the gravity set here with the world's, were
    // BT_DISABLE_WORLD_GRAVITY not set above.
    ApplySettings();
    // Velocity saved from the previous body carries on here, less what the Rigidbody's constraints
    // mask out.
    rigid_->setLinearVelocity(ToBt(rigidbody_->MaskLinear(rigidbody_->velocity_)));
    rigid_->setAngularVelocity(ToBt(rigidbody_->MaskAngular(rigidbody_->angularVelocity_)));
    scene_.AddBody(*rigid_);
}

btCollisionShape& PhysicsBody::KeptShape(const Collider& collider, Vector3 absScale) {
    // Shapes are kept by collider address along with the size they were made for. A changed size
    // frees the old shape, so this may run only once Destroy has taken its users out of the scene.
    // Each shape sits behind its own pointer, so the returned reference survives growth of
    // `shapes_`.
    const ColliderShapes::Size size = ColliderShapes::SizeOf(collider, absScale);
    auto kept = std::find_if(shapes_.begin(), shapes_.end(),
                             [&collider](const Kept& k) { return k.collider == &collider; });
    if (kept == shapes_.end()) {
        shapes_.push_back({&collider, size, ColliderShapes::Make(size)});
        return *shapes_.back().shape;
    }
    if (!(kept->size == size)) {
        kept->size = size;
        kept->shape = ColliderShapes::Make(size);
    }
    return *kept->shape;
}

btCollisionShape& PhysicsBody::Compound(Vector3 scale) {
    const Vector3 absScale = Abs(scale);
    compoundScratch_.clear();
    for (Collider* c : solids_) {
        // Offsets are relative to the centre of mass: centres at x 0 and 4 around 3 give -3 and 1.
        compoundScratch_.push_back({c, ColliderShapes::SizeOf(*c, absScale),
                                    Vector3::Scale(c->center(), scale) - centerOfMass_});
    }
    if (compound_ && compoundScratch_ == compoundParts_) {
        return *compound_;
    }
    compound_.reset();  // a compound goes before the children it points to
    childShapes_.clear();
    compoundParts_ = compoundScratch_;
    compound_ = std::make_unique<btCompoundShape>(false, static_cast<int>(compoundParts_.size()));
    // Children are added in the order of `solids_`, which lets ColliderAt use Bullet's child index
    // directly.
    for (const CompoundPart& part : compoundParts_) {
        childShapes_.push_back(ColliderShapes::Make(part.size));
        compound_->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(part.offset)),
                                 childShapes_.back().get());
    }
    return *compound_;
}

void PhysicsBody::BuildSlot(Collider& collider, Vector3 scale, Vector3 position,
                            Quaternion rotation) {
    // Slots built before are made anew in their own memory, as the body is.
    if (slots_.size() < slotStore_.size()) {
        // Destroy empties `slots_` but not `slotStore_`, so the count of slots in use is the index
        // of the next spare: after a build with three, the next build starts again at entry 0.
        Slot& spare = *slotStore_[slots_.size()];
        std::destroy_at(spare.object.get());
        std::construct_at(spare.object.get());
    } else {
        slotStore_.push_back(std::make_unique<Slot>());
        slotStore_.back()->object = std::make_unique<btCollisionObject>();
    }
    Slot* slot = slotStore_[slots_.size()].get();
    slot->collider = &collider;
    slot->offset = Vector3::Scale(collider.center(), scale);
    btCollisionObject& object = *slot->object;
    object.setCollisionShape(&KeptShape(collider, Abs(scale)));
    int flags =
        rigid_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger()) {
        // Bullet still reports the overlap, but the solver pushes nothing apart.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    // Riders of a body stay awake with it; static shapes are re-bounded by hand when moved.
    object.setActivationState(rigid_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object.setFriction(kFriction);
    // Beside a body the slot counts as moving, so its trigger can meet static colliders, but not
    // as dynamic: that belongs to the body's own tag.
    slot->tag = CollisionTag{this, &object_,          &collider, collider.isTrigger(),
                             true, rigid_ != nullptr, false};
    // The tag's address stays valid while `slotStore_` grows, since each slot is allocated on its
    // own.
    object.setUserPointer(&slot->tag);
    const Vector3 anchor = rigid_ ? BodyPosition() : position;
    const Quaternion turn = rigid_ ? BodyRotation() : rotation;
    object.setWorldTransform(btTransform(ToBt(turn), ToBt(anchor + turn * slot->offset)));
    scene_.AddObject(object);
    slots_.push_back(slot);
}

void PhysicsBody::Destroy() {
    // Out of the simulation; what was built is kept for the next build.
    if (rigid_) {
        scene_.Remove(*rigid_);
        // A null `rigid_` is what marks the body as not simulated; its memory stays in
        // `rigidStore_`. Its velocity is lost to later builds unless SaveMotion ran before.
        rigid_ = nullptr;
    }
    solids_.clear();
    for (Slot* slot : slots_) {
        scene_.Remove(*slot->object);
    }
    slots_.clear();
}

// Blanks the pose, pending moves and interpolation history. It takes nothing out of the scene and
// leaves the collider list, the Rigidbody and the kept shapes alone.
void PhysicsBody::Revive() {
    syncedPosition_ = Vector3();
    syncedRotation_ = Quaternion();
    syncedScale_ = Vector3();
    layer_ = 0;
    centerOfMass_ = Vector3();
    hasMovePosition_ = false;
    hasMoveRotation_ = false;
    movePosition_ = Vector3();
    moveRotation_ = Quaternion();
    movedThisStep_ = false;
    prevPosition_ = curPosition_ = Vector3();
    prevRotation_ = curRotation_ = Quaternion();
    showing_ = false;
}

// Kept shapes are found by address, so a dead collider's entry must go before a new collider can
// turn up at the same one. The shape is freed here, so nothing in the scene may still use it.
void PhysicsBody::ForgetCollider(const Collider& collider) {
    std::erase_if(shapes_, [&collider](const Kept& k) { return k.collider == &collider; });
}

void PhysicsBody::ApplySettings() {
    if (!rigid_ || !rigidbody_) {
        return;
    }
    const Rigidbody& rb = *rigidbody_;
    rigid_->setGravity(rb.useGravity() && dynamic() ? ToBt(Physics::gravity())
                                                    : btVector3(0, 0, 0));
    rigid_->setDamping(rb.drag(), rb.angularDrag());
    const RigidbodyConstraints c = rb.constraints();
    const btVector3 linear =
        FreeAxes(c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                 RigidbodyConstraints::FreezePositionZ);
    const btVector3 angular =
        FreeAxes(c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                 RigidbodyConstraints::FreezeRotationZ);
    rigid_->setLinearFactor(linear);
    rigid_->setAngularFactor(angular);
    if (dynamic()) {
        // The factors act on later forces and impulses, not on velocity the body already has, so
        // that is cleared here: (3, -2, 1) with X frozen becomes (0, -2, 1).
        rigid_->setLinearVelocity(rigid_->getLinearVelocity() * linear);
        rigid_->setAngularVelocity(rigid_->getAngularVelocity() * angular);
    }
}

void PhysicsBody::SaveMotion() {
    // BuildRigidBody reads these fields back, which is how motion survives a rebuild. Without a
    // body the stored values stay as they are.
    if (rigid_ && rigidbody_) {
        rigidbody_->velocity_ = FromBt(rigid_->getLinearVelocity());
        rigidbody_->angularVelocity_ = FromBt(rigid_->getAngularVelocity());
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

Collider* PhysicsBody::ColliderAt(const btCollisionObject& object, int childIndex) const {
    if (&object == rigid_) {
        // A single solid is used without a compound, so the child index says nothing and is
        // ignored. With several it is the position in `solids_`; with none the result is null.
        if (solids_.size() == 1) {
            return solids_[0];
        }
        const auto count = static_cast<int>(solids_.size());
        return childIndex >= 0 && childIndex < count ? solids_[static_cast<size_t>(childIndex)]
                                                     : nullptr;
    }
    const CollisionTag* tag = TagOf(&object);
    // An object that belongs to another PhysicsBody gives null.
    return tag && tag->body == this ? tag->collider : nullptr;
}

int PhysicsBody::collisionObjectCount() const {
    return (rigid_ ? 1 : 0) + static_cast<int>(slots_.size());
}

btTransform PhysicsBody::BodyTransform(Vector3 position, Quaternion rotation) const {
    // Bullet places a body by its centre of mass, the Transform by the object's origin. Unrotated
    // at (1, 0, 0) with centre of mass (0, 2, 0), the Bullet origin is (1, 2, 0); BodyPosition
    // subtracts the same offset to get back.
    return btTransform(ToBt(rotation), ToBt(position + rotation * centerOfMass_));
}

Vector3 PhysicsBody::BodyPosition() const {
    if (!rigid_) {
        return object_.transform().position();
    }
    const btTransform& t = rigid_->getWorldTransform();
    return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * centerOfMass_;
}

Quaternion PhysicsBody::BodyRotation() const {
    // Bullet stores the rotation as a matrix, so the quaternion taken from it is normalized to
    // remove rounding.
    return rigid_ ? FromBt(rigid_->getWorldTransform().getRotation()).normalized()
                  : object_.transform().rotation();
}

// ---------------------------------------------------------------------------------------------
// Synchronisation

void PhysicsBody::RememberTransform() {
    // Has to follow each pose this class writes to the Transform, or the next PushTransform would
    // take that pose for an edit by game code.
    const Transform& t = object_.transform();
    syncedPosition_ = t.position();
    syncedRotation_ = t.rotation();
}

void PhysicsBody::PlaceSlots(Vector3 position, Quaternion rotation) {
    for (Slot* slot : slots_) {
        slot->object->setWorldTransform(
            btTransform(ToBt(rotation), ToBt(position + rotation * slot->offset)));
        // Slots beside a body are kept awake, so Bullet renews their bounds in each step; static
        // ones are skipped there and would be found at their old place.
        if (!rigid_) {
            scene_.UpdateBounds(*slot->object);
        }
    }
}

void PhysicsBody::Teleport(Vector3 position, Quaternion rotation) {
    if (rigid_) {
        const btTransform t = BodyTransform(position, rotation);
        rigid_->setWorldTransform(t);
        rigid_->setInterpolationWorldTransform(t);  // no implied velocity
    }
    PlaceSlots(position, rotation);
    object_.transform().SetPositionAndRotation(position, rotation);
    RememberTransform();
    // Without this, interpolation would sweep from the old place to the new one.
    ResetHistory();
}

void PhysicsBody::MovePosition(Vector3 position) {
    // Only records the target. PushTransform applies it before a step: at once for a dynamic body,
    // spread over the remaining steps for a kinematic one.
    hasMovePosition_ = true;
    movePosition_ = position;
}

void PhysicsBody::MoveRotation(Quaternion rotation) {
    hasMoveRotation_ = true;
    moveRotation_ = rotation.normalized();
}

void PhysicsBody::CheckFrameChanges() {
    if (object_.layer() != layer_) {
        layer_ = object_.layer();
        SettingsChanged();
    }
    // A new scale changes sizes and offsets, so it needs a full rebuild, while a new layer needs
    // only its pairs decided again.
    if (!(object_.transform().lossyScale() == syncedScale_)) {
        Rebuild();
    }
}

void PhysicsBody::SettingsChanged() {
    ApplySettings();
    if (rigid_) {
        scene_.RefreshPairs(*rigid_);
    }
    for (Slot* slot : slots_) {
        scene_.RefreshPairs(*slot->object);
    }
}

// `remainingSteps` counts the steps still to run, the coming one included. At 0 or below,
// requested moves stay pending, but Transform edits are still taken in.
void PhysicsBody::PushTransform(int remainingSteps) {
    const Transform& t = object_.transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    const bool moved = !(position == syncedPosition_);
    const bool turned = !(rotation == syncedRotation_);
    // Recorded at once, so an edit counts as moved in one call only.
    syncedPosition_ = position;
    syncedRotation_ = rotation;
    movedThisStep_ = false;
    if (!rigid_) {
        if (moved || turned) {
            PlaceSlots(position, rotation);
        }
        return;
    }
    if (dynamic()) {
        // Game code's Transform changes and Move calls place the body, keeping its velocity.
        Vector3 p = moved ? position : BodyPosition();
        Quaternion q = turned ? rotation : BodyRotation();
        bool placed = moved;
        bool spun = turned;
        // A Move call wins over a Transform edit and is used up by a single step.
        if (remainingSteps > 0 && hasMovePosition_) {
            p = movePosition_;
            hasMovePosition_ = false;
            placed = true;
        }
        if (remainingSteps > 0 && hasMoveRotation_) {
            q = moveRotation_;
            hasMoveRotation_ = false;
            spun = true;
        }
        if (placed || spun) {
            const btTransform bt = BodyTransform(p, q);
            rigid_->setWorldTransform(bt);
            rigid_->setInterpolationWorldTransform(bt);
            PlaceSlots(p, q);
            // A placed body does not glide there: it is shown there at once (a turn set by game
            // code, such as a tween's, leaves the position's interpolation alone).
            if (placed) {
                prevPosition_ = curPosition_ = p;
            }
            if (spun) {
                prevRotation_ = curRotation_ = q;
            }
        }
        return;
    }
    // Kinematic: a Transform change is a move; an explicit Move call wins over it.
    if (moved && !hasMovePosition_) {
        // Made into a pending move, so that it outlasts this call and is spread over the steps
        // left.
        hasMovePosition_ = true;
        movePosition_ = position;
    }
    if (turned && !hasMoveRotation_) {
        hasMoveRotation_ = true;
        moveRotation_ = rotation;
    }
    if (remainingSteps <= 0 || (!hasMovePosition_ && !hasMoveRotation_)) {
        return;
    }
    // This step's share of what is left of the move; the last step lands exactly.
    const float share = 1.0f / static_cast<float>(remainingSteps);
    Vector3 p = BodyPosition();
    Quaternion q = BodyRotation();
    if (hasMovePosition_) {
        // Moving from 0 to 9 in three steps takes 1/3, then 1/2, then all of what is left: 3, 6,
        // 9. The last step assigns the target itself, so no rounding remains.
        p = remainingSteps == 1 ? movePosition_ : p + (movePosition_ - p) * share;
    }
    if (hasMoveRotation_) {
        q = remainingSteps == 1 ? moveRotation_ : Quaternion::Slerp(q, moveRotation_, share);
    }
    if (remainingSteps == 1) {
        hasMovePosition_ = false;
        hasMoveRotation_ = false;
    }
    // Only the current pose changes: Bullet derives the body's velocity from the difference.
    rigid_->setWorldTransform(BodyTransform(p, q));
    PlaceSlots(p, q);
    // Tells PullTransform that this kinematic body has a new pose to write back.
    movedThisStep_ = true;
}

void PhysicsBody::PullTransform() {
    // A kinematic body that was not moved this step has nothing new, so its Transform and history
    // stay as they are.
    if (!rigid_ || !(dynamic() || movedThisStep_)) {
        return;
    }
    const Vector3 p = BodyPosition();
    const Quaternion q = BodyRotation();
    object_.transform().SetPositionAndRotation(p, q);
    // Bullet moves only the body itself, so its trigger slots are carried along here.
    PlaceSlots(p, q);
    RememberTransform();
    movedThisStep_ = false;
    // The last pose moves to `prev` before `cur` is overwritten, so the two hold the ends of the
    // latest step for ShowInterpolated.
    prevPosition_ = curPosition_;
    prevRotation_ = curRotation_;
    curPosition_ = p;
    curRotation_ = q;
    showing_ = false;
}

void PhysicsBody::ShowInterpolated(float alpha) {
    if (!interpolates()) {
        return;
    }
    Transform& t = object_.transform();
    if (!(t.position() == syncedPosition_) || !(t.rotation() == syncedRotation_)) {
        return;  // game code moved it after the steps; that pose wins until the next frame
    }
    Vector3 p;
    Quaternion q;
    if (dynamic()) {
        // Alpha 0 shows the earlier pose and 1 the latest: x going from 2 to 4 at alpha 0.25 is
        // shown at 2.5.
        p = Vector3::Lerp(prevPosition_, curPosition_, alpha);
        q = Quaternion::Slerp(prevRotation_, curRotation_, alpha);
    } else {
        // A kinematic body follows game code's path; between steps show the latest target.
        p = hasMovePosition_ ? movePosition_ : curPosition_;
        q = hasMoveRotation_ ? moveRotation_ : curRotation_;
    }
    t.SetPositionAndRotation(p, q);
    // Remembered so the blended pose is not taken for an edit; `showing_` then has RestoreBodyPose
    // put the simulated one back.
    RememberTransform();
    showing_ = true;
}

void PhysicsBody::ResetHistory() {
    if (!rigid_) {
        return;
    }
    // With both ends equal, every alpha shows the current pose.
    prevPosition_ = curPosition_ = BodyPosition();
    prevRotation_ = curRotation_ = BodyRotation();
}

void PhysicsBody::RestoreBodyPose() {
    if (!showing_ || !rigid_) {
        return;
    }
    showing_ = false;
    Transform& t = object_.transform();
    // If game code changed the Transform since, its pose stays, and because the synced pose still
    // differs, PushTransform will see a move.
    if (t.position() == syncedPosition_ && t.rotation() == syncedRotation_) {
        t.SetPositionAndRotation(curPosition_, curRotation_);
        RememberTransform();
    }
}

}  // namespace engine
