/*
 * Finds the component whose alpha can be faded on an object and fills an accessor to read and
 * write it, asking for IAlphaTarget first and then trying the registered resolvers in order.
 */
#include "engine/anim/AlphaTargets.h"

namespace engine {

std::vector<AlphaTargets::Resolver>& AlphaTargets::Resolvers() {
    static std::vector<Resolver> resolvers;
    return resolvers;
}

void AlphaTargets::Register(Resolver resolver) {
    if (resolver) {
        Resolvers().push_back(std::move(resolver));
    }
}

bool AlphaTargets::Find(GameObject& object, AlphaAccessor& out) {
    out = {};
    if (auto* target = object.GetComponent<IAlphaTarget>()) {
        out.owner = ObjectRef<Object>(dynamic_cast<Object*>(target));
        out.get = [target] { return target->alpha(); };
        out.set = [target](float a) { target->SetAlpha(a); };
        return true;
    }
    for (const Resolver& resolve : Resolvers()) {
        if (resolve(object, out) && out.set) {
            return true;
        }
        // A resolver may fill part of the accessor and still decline, so nothing of it is left for
        // the next one.
        out = {};
    }
    return false;
}

}  // namespace engine
