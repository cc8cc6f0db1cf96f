/*
 * Keeps the slots sorted by creation order, so a component's place is found by binary search. A
 * removal during a pass blanks its slot, and a later Add of the same order fills it again.
 */
#include "engine/core/UpdateList.h"

namespace engine {

std::vector<UpdateList::Slot>::iterator UpdateList::AtOrAfter(std::uint64_t order) {
    return std::lower_bound(slots_.begin(), slots_.end(), order,
                            [](const Slot& s, std::uint64_t o) { return s.order < o; });
}

std::vector<UpdateList::Slot>::iterator UpdateList::After(std::uint64_t order) {
    return std::upper_bound(slots_.begin(), slots_.end(), order,
                            [](std::uint64_t o, const Slot& s) { return o < s.order; });
}

void UpdateList::Add(Component& component, std::uint64_t order) {
    auto it = AtOrAfter(order);
    if (it != slots_.end() && it->order == order) {
        if (!it->component) {
            it->component = &component;  // back in the hole it left this frame
            --holes_;
        }
        // Already listed: a second Add changes nothing.
        return;
    }
    slots_.insert(it, {order, &component});
    ++inserts_;
}

void UpdateList::Remove(std::uint64_t order) {
    auto it = AtOrAfter(order);
    if (it == slots_.end() || it->order != order || !it->component) {
        return;
    }
    // Erasing now would shift later slots under the running pass's index and make it skip one.
    if (running_ > 0) {
        it->component = nullptr;
        ++holes_;
    } else {
        slots_.erase(it);
    }
}

}  // namespace engine
