/*
 * Turns the contacts of a physics step into enter events. Collect builds a sorted list of touching
 * trigger pairs, subtracts the previous step's list and leaves the new pairs for Deliver. Pairs
 * are compared by instance id, not by pointer. Collect replaces touching_, the base of the next
 * comparison, so it runs once per step with Deliver after it.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

TriggerTracker::TriggerTracker() {
    touching_.reserve(256);
    current_.reserve(256);
    entered_.reserve(64);
}

void TriggerTracker::Add(Collider* a, Collider* b) {
    // Puts the trigger first and, with two triggers, the lower id, so a pair gets the same key
    // whichever body comes first: triggers 9 and 4 become (4, 9).
    if (!a->isTrigger() || (b->isTrigger() && b->GetInstanceID() < a->GetInstanceID())) {
        std::swap(a, b);
    }
    current_.push_back({a->GetInstanceID(), b->GetInstanceID(), a, b});
}

void TriggerTracker::Collect(btCollisionDispatcher& dispatcher) {
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const CollisionTag* a = TagOf(m->getBody0());
        const CollisionTag* b = TagOf(m->getBody1());
        if (!a || !b || !(a->isTrigger || b->isTrigger)) {
            continue;
        }
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            if (point.getDistance() > 0) {
                continue;  // near, not touching
            }
            Collider* ca = a->body->ColliderAt(*m->getBody0(), point.m_index0);
            Collider* cb = b->body->ColliderAt(*m->getBody1(), point.m_index1);
            if (ca && cb) {
                Add(ca, cb);
            }
        }
    }
    // A pair is added once per touching point. Sorting puts the duplicates side by side for unique
    // to drop, and set_difference needs sorted input.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
    entered_.clear();
    std::set_difference(current_.begin(), current_.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(entered_));
    // Swapping reuses both buffers; current_ holds the old list until the next Collect clears it.
    touching_.swap(current_);
}

bool TriggerTracker::Live(const Collider& c) {
    return c.isActiveAndEnabled() && !c.isDestroying() && !c.gameObject().isDestroying();
}

void TriggerTracker::Send(GameObject& recipient, Collider& other, const Contact& contact) {
    // Components added by a callback wait for the next contact.
    const size_t count = recipient.componentCount();
    for (size_t i = 1; i < count; ++i) {  // 0 is the Transform
        if (!Live(*contact.trigger) || !Live(*contact.other)) {
            return;
        }
        Component& c = recipient.componentAt(i);
        if (!c.isDestroying()) {
            c.OnTriggerEnter(other);
        }
    }
}

void TriggerTracker::Deliver() {
    // Callbacks may switch colliders off (Forget edits touching_, never entered_).
    for (const Contact& contact : entered_) {
        Send(contact.trigger->gameObject(), *contact.other, contact);
        Send(contact.other->gameObject(), *contact.trigger, contact);
    }
    entered_.clear();
}

void TriggerTracker::Forget(const Collider& collider) {
    const std::uint64_t id = collider.GetInstanceID();
    // Erasing keeps the order of the rest, so touching_ stays sorted for the next set_difference.
    std::erase_if(touching_,
                  [id](const Contact& c) { return c.triggerId == id || c.otherId == id; });
}

}  // namespace engine
