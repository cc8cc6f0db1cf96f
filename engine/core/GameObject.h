#pragma once
// GameObject: a named node of the scene with a Transform and a list of components.
//
// Objects are made and owned by the World (World::CreateGameObject, Instantiate) and live until
// World::Destroy takes effect at the end of a frame. Activation follows the hierarchy: an object
// is active in the hierarchy when it and all its ancestors are active.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Scene;
class Transform;
class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // ---- Identity
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Layer index 0..31 (see LayerMask for names).
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    World& world() const { return *world_; }
    // The scene of the object's root.
    Scene* scene() const;

    // ---- Activation
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // ---- Components
    Transform& transform() const { return *transform_; }
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Adopts an already constructed component (templates build components this way).
    Component& AddComponent(std::unique_ptr<Component> component);
    size_t componentCount() const { return components_.size(); }
    Component& componentAt(size_t index) const { return *components_[index]; }

    // True from World::Destroy until the object is gone at the end of the frame.
    bool isDestroying() const { return destroying_; }

    // ---- Hierarchy shortcuts (the Transform holds the tree)
    int childCount() const;
    GameObject* childAt(int index) const;
    GameObject* parentObject() const;

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name);
    Component* ComponentIfLive(size_t index) const { return components_[index].get(); }

    World* world_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    Transform* transform_ = nullptr;  // also components_[0]
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    size_t worldIndex_ = 0;   // slot in the World's object table
};

}  // namespace engine

namespace engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AddComponent(std::unique_ptr<Component>(std::move(component)));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (size_t i = 0; i < components_.size(); ++i) {
        if (auto* t = dynamic_cast<T*>(ComponentIfLive(i))) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (int i = 0; i < childCount(); ++i) {
        if (T* found = childAt(i)->template GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parentObject()) {
        if (T* found = o->template GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        if (auto* t = dynamic_cast<T*>(ComponentIfLive(i))) {
            out.push_back(t);
        }
    }
    for (int i = 0; i < childCount(); ++i) {
        childAt(i)->GetComponentsInChildren(out, includeInactive);
    }
}

}  // namespace engine

// Everything a user of GameObject needs comes with it.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
