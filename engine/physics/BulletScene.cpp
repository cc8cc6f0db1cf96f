#include "engine/physics/BulletScene.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RayShapes.h"

namespace engine {
namespace {

// Room for a busy scene before Bullet's pools fall back to the heap.
constexpr int kManifoldPool = 2048;
constexpr int kAlgorithmPool = 2048;

// Asked both ways because either object may be the ancestor.
bool Related(const GameObject& a, const GameObject& b) {
    return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

// Gathers the nearest hit among the objects whose bounds the ray crosses.
struct RayCollector : btBroadphaseRayCallback {
    RayCollector(const btVector3& from, const btVector3& dir, btScalar length, std::uint32_t mask,
                 bool triggers)
        : origin(from), direction(dir), layerMask(mask), hitTriggers(triggers), best(length) {
        for (int i = 0; i < 3; ++i) {
            // A zero component has no inverse, so a very large number stands in for it: direction
            // (0, -1, 0) gives (large, -1, large), with only the y sign set.
            m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            m_signs[static_cast<unsigned>(i)] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = length;
    }

    // Returns true even after a hit: the broadphase does not visit objects in order of distance,
    // so a nearer one may still come.
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const CollisionTag* tag = TagOf(object);
        if (!tag || !tag->collides || (tag->isTrigger && !hitTriggers)) {
            return true;
        }
        const int layer = tag->object->layer();
        // The range test must come before the shift, which is undefined for negative amounts or 32
        // and above. An object on such a layer is never hit, whatever the mask.
        if (layer < 0 || layer >= 32 || ((layerMask >> layer) & 1u) == 0) {
            return true;
        }
        RayShapes::Hit hit;
        // `best` starts at the ray's length and drops to the distance of each accepted hit, so the
        // next cast gets a shorter reach.
        if (RayShapes::Cast(*object->getCollisionShape(), object->getWorldTransform(), origin,
                            direction, static_cast<float>(best), hit)) {
            best = hit.distance;
            result.object = object;
            result.childIndex = hit.childIndex;
            result.normal = btVector3(hit.normal[0], hit.normal[1], hit.normal[2]);
            result.distance = hit.distance;
        }
        return true;
    }

    btVector3 origin;
    btVector3 direction;
    std::uint32_t layerMask;
    bool hitTriggers;
    btScalar best;
    BulletScene::RayResult result;
};

}  // namespace

bool ShouldCollide(const CollisionTag& a, const CollisionTag& b) {
    if (a.body == b.body || !a.collides || !b.collides) {
        return false;
    }
    if (!Physics::LayersCollide(a.object->layer(), b.object->layer())) {
        return false;
    }
    if (Related(*a.object, *b.object)) {
        return false;
    }
    // Triggers ask for `moving`, so a kinematic body sets them off; solids ask for `dynamic`, so
    // two kinematic bodies, or a kinematic and a static one, make no contact.
    if (a.isTrigger || b.isTrigger) {
        return a.moving || b.moving;
    }
    return a.dynamic || b.dynamic;
}

// Takes the place of Bullet's own group and mask test. An object without a tag pairs with nothing.
bool BulletScene::Filter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                  btBroadphaseProxy* b) const {
    const auto* ta = TagOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const auto* tb = TagOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    return ta && tb && ShouldCollide(*ta, *tb);
}

BulletScene::BulletScene() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    boxSphere_.m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                             &sphereBox_);
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                             &boxSphere_);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // A moving object's bounds in the broadphase's tree reach ahead of it by half their size,
    // so a product rolling a tenth of a unit a step is re-sorted into the tree every few steps
    // rather than every step. Pairs are only candidates: contacts are unchanged.
    broadphase_->setVelocityPrediction(1.0f);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get());
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Static objects are re-bounded by hand when moved (UpdateBounds), not every step.
    world_->setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() {
    // Our objects are owned and removed by their PhysicsBody; anything left is detached here.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i) {
        // The loop runs backwards because removal shrinks the array it reads.
        world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
    }
}

void BulletScene::AddBody(btRigidBody& body) {
    // The groups let every pair through, which leaves the decision to Filter.
    world_->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void BulletScene::AddObject(btCollisionObject& object) {
    world_->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
}

void BulletScene::Remove(btCollisionObject& object) {
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
        world_->removeRigidBody(body);
    } else {
        world_->removeCollisionObject(&object);
    }
}

void BulletScene::RefreshPairs(btCollisionObject& object) {
    world_->refreshBroadphaseProxy(&object);
}

void BulletScene::UpdateBounds(btCollisionObject& object) {
    world_->updateSingleAabb(&object);
}

void BulletScene::SetGravity(Vector3 gravity) {
    world_->setGravity(ToBt(gravity));
}

void BulletScene::Step(float seconds) {
    // No sub-stepping inside Bullet: the PhysicsWorld runs the fixed steps itself.
    world_->stepSimulation(seconds, 0, seconds);
}

bool BulletScene::holdsNothing() const {
    // This layer adds no actions (vehicles, character controllers) to the Bullet world.
    return world_->getNumCollisionObjects() == 0 && world_->getNumConstraints() == 0;
}

void BulletScene::StepEmpty() {
    // What performDiscreteCollisionDetection would do with no object: no bounds to update, no
    // pair to dispatch; the bodies' passes, islands and solver have nothing to work on.
    broadphase_->calculateOverlappingPairs(dispatcher_.get());
}

bool BulletScene::Raycast(const btVector3& from, const btVector3& direction, float distance,
                          std::uint32_t layerMask, bool hitTriggers, RayResult& out) {
    // `direction` must be of unit length, as hit distances are turned into points with it, and
    // `distance` must be finite: infinity times a zero component would make the end point NaN. On
    // a miss `out` is left untouched.
    RayCollector ray(from, direction, distance, layerMask, hitTriggers);
    broadphase_->rayTest(from, from + direction * distance, ray);
    if (!ray.result.object) {
        return false;
    }
    out = ray.result;
    // From (0, 5, 0) along (0, -1, 0), a hit at distance 3 gives (0, 2, 0).
    out.point = from + direction * ray.result.distance;
    return true;
}

}  // namespace engine
