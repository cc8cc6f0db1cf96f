/*
 * Keeps two name-keyed tables, one for components and one for transform kinds, that tell how to
 * build an object from its type name. Registration stores a field list with the functions that
 * create and read the object; lookup hands back the stored entry and leaves running those
 * functions to the caller. The constructor adds the built-in transform kind before anything else
 * can register.
 */
#include "engine/data/ComponentRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/math/Quaternion.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::ComponentRegistry() {
    // Positions in the parent's space; rotation as Euler degrees (Z, then X, then Y).
    RegisterTransformKind(
        "transform", {"position", "rotation", "scale"},
        [] { return std::make_unique<Transform>(); },
        [](Transform& t, const FieldReader& f) {
            // All three setters run even for absent fields, so a block with only a position gets
            // no rotation and a scale of one.
            t.SetLocalPosition(f.Vec3("position", Vector3::zero()));
            t.SetLocalRotation(Quaternion::Euler(f.Vec3("rotation", Vector3::zero())));
            t.SetLocalScale(f.Vec3("scale", Vector3::one()));
        });
}

void ComponentRegistry::RegisterRaw(std::string type, std::vector<std::string> fields,
                                    Create create) {
    if (types_.count(type)) {
        Log::Warning("ComponentRegistry: \"" + type + "\" registered again; the new one wins");
    }
    // The entry copies the name because the next line moves it into the map key.
    ComponentType entry{type, std::move(fields), std::move(create)};
    types_[std::move(type)] = std::move(entry);
}

void ComponentRegistry::RegisterTransformKind(std::string key, std::vector<std::string> fields,
                                              CreateTransform create, ReadTransform read) {
    TransformKind kind{key, std::move(fields), std::move(create), std::move(read)};
    transformKinds_[std::move(key)] = std::move(kind);
}

// Returns null for an unknown name. Map nodes do not move, so the pointer survives later
// registrations, though registering the same name again overwrites the entry it points to.
const ComponentRegistry::ComponentType* ComponentRegistry::Find(std::string_view type) const {
    auto it = types_.find(type);
    return it == types_.end() ? nullptr : &it->second;
}

const ComponentRegistry::TransformKind* ComponentRegistry::FindTransformKind(
    std::string_view key) const {
    auto it = transformKinds_.find(key);
    return it == transformKinds_.end() ? nullptr : &it->second;
}

}  // namespace engine
