#pragma once
// UpdateList: the components one of the World's per-frame passes (Update or LateUpdate) may
// call, in creation order. A quiet frame then costs nothing for the many components that have
// no such hook, or sit on closed windows and pooled objects: they are not in the list at all.
//
// The World keeps it: a component joins when it is added, enabled or its object becomes active,
// and leaves when it is disabled, its object is deactivated, it is freed, or its hook turns out
// to be the do-nothing default. Every member is still checked at its visit (started, enabled,
// not being destroyed, active), so the list only has to hold at least every component the pass
// would call.
//
// Joining and leaving are safe while a pass runs: a leaving component leaves a hole (closed up
// by the next pass) and a joining one takes its place by creation order; the pass goes on
// after the member it visited last, so it meets the members after it exactly as a walk over
// every component would, and none before it twice.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class UpdateList {
public:
    UpdateList() { slots_.reserve(128); }

    // Puts `component` at its place by `order` (its creation order in the World, from 1).
    void Add(Component& component, std::uint64_t order);
    // Takes the component of that order out (a hole while a pass runs).
    void Remove(std::uint64_t order);

    // Calls visit(component) for each member made before `limit`, in creation order.
    template <class Visit>
    void Run(std::uint64_t limit, Visit&& visit);

    // Members now (holes left by a pass not counted).
    size_t size() const { return slots_.size() - holes_; }

private:
    struct Slot {
        std::uint64_t order;
        Component* component;  // null: a hole
    };
    // The first slot of `order` or later / later than `order`.
    std::vector<Slot>::iterator AtOrAfter(std::uint64_t order);
    std::vector<Slot>::iterator After(std::uint64_t order);

    std::vector<Slot> slots_;
    size_t holes_ = 0;
    int running_ = 0;            // passes in progress (holes wait for none)
    std::uint64_t inserts_ = 0;  // slots added, so a pass knows when to find its place again
};

template <class Visit>
void UpdateList::Run(std::uint64_t limit, Visit&& visit) {
    if (holes_ > 0 && running_ == 0) {
        std::erase_if(slots_, [](const Slot& s) { return s.component == nullptr; });
        holes_ = 0;
    }
    ++running_;
    size_t i = 0;
    while (i < slots_.size() && slots_[i].order < limit) {
        const Slot slot = slots_[i];
        if (!slot.component) {
            ++i;
            continue;
        }
        const std::uint64_t seen = inserts_;
        visit(*slot.component);
        // A component that joined meanwhile may have shifted the slots: go on after the
        // one just visited, found by its order.
        i = inserts_ == seen ? i + 1 : static_cast<size_t>(After(slot.order) - slots_.begin());
    }
    --running_;
}
}  // namespace engine
