#pragma once
// EventExecution: finds the components that handle a pointer event and calls them.

#include <array>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class EventExecution {
public:
    // Calls `fn` on every enabled component of `object` implementing Handler; true if any.
    template <class Handler, class Fn>
    static bool Execute(GameObject* object, Fn&& fn) {
        if (!object || !object->activeInHierarchy() || object->isDestroying()) {
            return false;
        }
        // Collect first: a handler may add components or deactivate the object. The few
        // handlers an object has fit on the stack (a drag sends an event every frame); more
        // spill into a list.
        constexpr size_t kInline = 8;
        std::array<Handler*, kInline> few{};
        std::vector<Handler*> more;
        size_t count = 0;
        for (size_t i = 0; i < object->componentCount(); ++i) {
            Component& c = object->componentAt(i);
            if (auto* h = dynamic_cast<Handler*>(&c); h && c.enabled() && !c.isDestroying()) {
                if (count < kInline) {
                    few[count] = h;
                } else {
                    more.push_back(h);
                }
                ++count;
            }
        }
        for (size_t i = 0; i < count && i < kInline; ++i) {
            fn(*few[i]);
        }
        for (Handler* h : more) {
            fn(*h);
        }
        return count > 0;
    }

    // The first object from `start` up through its parents with an enabled Handler, or null.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* o = start; o; o = o->parentObject()) {
            if (!o->activeInHierarchy() || o->isDestroying()) {
                continue;
            }
            for (size_t i = 0; i < o->componentCount(); ++i) {
                Component& c = o->componentAt(i);
                if (dynamic_cast<Handler*>(&c) && c.enabled() && !c.isDestroying()) {
                    return o;
                }
            }
        }
        return nullptr;
    }

    // Sends the event to the first handling object up the hierarchy; returns that object.
    template <class Handler, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* start, Fn&& fn) {
        GameObject* target = GetEventHandler<Handler>(start);
        if (target) {
            Execute<Handler>(target, fn);
        }
        return target;
    }
};

}  // namespace engine
