#pragma once
// TriggerTracker (internal to the physics layer): after each fixed step, finds the trigger
// contacts that began in that step and calls OnTriggerEnter on the components of both objects.
//
// Order (deterministic): contacts sorted by the trigger collider's instance id (its creation
// order), then by the other collider's; when both are triggers the older one counts as the
// trigger. For each contact, every component of the trigger's object (in component order) gets
// OnTriggerEnter(other), then every component of the other object gets OnTriggerEnter(trigger).
// Components that are disabled are called too (they may enable themselves in response).
// Before every call both colliders must still be enabled, active and not being destroyed:
// a collider switched off by a callback gets no further calls in that step.

#include <cstddef>
#include <cstdint>
#include <vector>

class btCollisionDispatcher;

namespace engine {

class Collider;
class GameObject;

class TriggerTracker {
public:
    TriggerTracker();
    // Reads the contacts of the step that just ran.
    void Collect(btCollisionDispatcher& dispatcher);
    // Calls OnTriggerEnter for the contacts that began in it.
    void Deliver();
    // The collider left the simulation: its contacts are over (a return is a new enter).
    void Forget(const Collider& collider);
    size_t touchingCount() const { return touching_.size(); }

private:
    struct Contact {
        std::uint64_t triggerId;
        std::uint64_t otherId;
        Collider* trigger;
        Collider* other;
        bool operator<(const Contact& o) const {
            return triggerId != o.triggerId ? triggerId < o.triggerId : otherId < o.otherId;
        }
        bool operator==(const Contact& o) const {
            return triggerId == o.triggerId && otherId == o.otherId;
        }
    };
    void Add(Collider* a, Collider* b);
    static bool Live(const Collider& collider);
    static void Send(GameObject& recipient, Collider& other, const Contact& contact);

    std::vector<Contact> touching_;  // sorted: contacts of the last step
    std::vector<Contact> current_;
    std::vector<Contact> entered_;
};

}  // namespace engine
