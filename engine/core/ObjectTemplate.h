#pragma once
// ObjectTemplate: something World::Instantiate can copy into the scene (a prefab). The data
// layer implements it from JSON node trees; tests can implement it in code.

#include <string>

namespace engine {

class GameObject;
class Transform;
class World;

class ObjectTemplate {
public:
    virtual ~ObjectTemplate() = default;
    virtual const std::string& name() const = 0;
    // Creates the object tree under `parent` (null: a scene root) and returns its root. Called
    // inside a construction batch: hooks run once the whole tree exists.
    virtual GameObject* Build(World& world, Transform* parent) const = 0;
};

}  // namespace engine
