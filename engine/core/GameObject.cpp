/*
 * Implements the object's side of activation, component ownership and tree lookups. Changes are
 * recorded on the object first and then reported to the World, while child and parent queries go
 * through the Transform, which holds the tree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/LayoutEpoch.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    // The Transform is placed directly, not through AddComponent, so it is components_[0] from the
    // start and transform_ can point at it without owning it.
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

// Defined here because the class body sees Component only as a forward declaration, and destroying
// components_ needs the complete type.
GameObject::~GameObject() = default;

Scene* GameObject::scene() const {
    return world_->SceneOf(*this);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) {
        return;
    }
    // Stored before the call below, which passes only the object and not the new value.
    activeSelf_ = value;
    LayoutEpoch::TouchIfUi(*transform_);
    world_->ActivationChanged(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    if (auto* transform = dynamic_cast<Transform*>(component.get())) {
        (void)transform;
        Log::Error("AddComponent: an object has exactly one Transform (\"" + name_ + "\")");
    }
    // The owner is set before ComponentAdded so that the World receives a component whose
    // gameObject() is valid.
    component->gameObject_ = this;
    components_.push_back(std::move(component));
    world_->ComponentAdded(ref);
    return ref;
}

int GameObject::childCount() const {
    return transform_->childCount();
}

GameObject* GameObject::childAt(int index) const {
    Transform* child = transform_->GetChild(index);
    return child ? &child->gameObject() : nullptr;
}

GameObject* GameObject::parentObject() const {
    Transform* parent = transform_->parent();
    return parent ? &parent->gameObject() : nullptr;
}

}  // namespace engine
