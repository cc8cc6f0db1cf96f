#pragma once
// SceneSingleton<T>: a scene component with a global accessor. The first access finds the
// active T of the current World, or creates one on a new object named after the type
// ("CoDelegator"). A second copy removes itself when it wakes: its component and its object
// are destroyed, with the warning "has instance destory <type>".
//
//   class TimeDelayCtrl : public SceneSingleton<TimeDelayCtrl> { ... };
//   TimeDelayCtrl::Instance().AddDelay(1.0f, [] { ... });
//
// A class that needs its own Awake overrides it and calls RemoveIfDuplicate() first (or
// replaces the step, as the start-up object does); one with its own OnDestroy calls the base. After
// the instance's object is destroyed (or its World is gone or no longer current) the next access
// finds or creates a new one.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/framework/TypeName.h"

template <class T>
class SceneSingleton : public engine::Component {
public:
    // The scene instance, found or created on first access. Needs a current World (throws
    // std::logic_error without one: a start-up fault, not a game state).
    static T& Instance();
    // Whether a live instance is known, without finding or creating one (teardown paths).
    static bool HasInstance() { return Live() != nullptr; }
    // Forgets the instance (tests); the object itself stays in its World.
    static void ResetForTests() { _Instance = {}; }

protected:
    SceneSingleton() = default;

    void Awake() override { RemoveIfDuplicate(); }
    void OnDestroy() override {
        if (_Instance.get() == this) {
            _Instance = {};
        }
    }

    // Destroys this copy and its object when another instance exists; true when it did.
    bool RemoveIfDuplicate();

private:
    static T* Live();
    static T* FindLive(const engine::World& world);

    static inline engine::ObjectRef<T> _Instance;
};

template <class T>
T* SceneSingleton<T>::Live() {
    T* instance = _Instance.get();
    if (instance && (instance->isDestroying() || !engine::World::HasCurrent() ||
                     &instance->world() != &engine::World::Current())) {
        return nullptr;  // being destroyed, or left behind in another World
    }
    return instance;
}

template <class T>
T* SceneSingleton<T>::FindLive(const engine::World& world) {
    T* first = world.FindObjectOfType<T>();
    if (!first || !first->isDestroying()) {
        return first;
    }
    // The first one is a component on its way out: take the next live one.
    std::vector<T*> all;
    world.FindObjectsOfType(all);
    for (T* candidate : all) {
        if (!candidate->isDestroying()) {
            return candidate;
        }
    }
    return nullptr;
}

template <class T>
T& SceneSingleton<T>::Instance() {
    if (T* instance = Live()) {
        return *instance;
    }
    if (!engine::World::HasCurrent()) {
        throw std::logic_error(std::string(ShortTypeName<T>()) + "::Instance: no World");
    }
    engine::World& world = engine::World::Current();
    _Instance = FindLive(world);
    if (!_Instance) {
        engine::GameObject& object = world.CreateGameObject(std::string(ShortTypeName<T>()));
        // Awake runs inside AddComponent and finds this very component through the World.
        T& created = object.AddComponent<T>();
        if (!Live()) {
            _Instance = &created;
        }
    }
    return *_Instance.get();
}

template <class T>
bool SceneSingleton<T>::RemoveIfDuplicate() {
    if (!engine::World::HasCurrent() || &world() != &engine::World::Current()) {
        return false;  // the accessor only knows the current World
    }
    T& instance = Instance();
    if (static_cast<SceneSingleton*>(&instance) == this) {
        return false;
    }
    engine::World& world = this->world();
    const bool sameObject = &instance.gameObject() == &gameObject();
    world.Destroy(*this);
    // A second copy on the instance's own object takes only itself away.
    if (!sameObject) {
        world.Destroy(gameObject());
    }
    engine::Log::Warning("has instance destory " + std::string(ShortTypeName<T>()));
    return true;
}
