/*
 * Stores each pose relative to the parent and works out the world pose on demand. The world-space
 * setters convert their value and end in a local setter, which marks the whole subtree dirty; the
 * next world read climbs to the nearest clean ancestor and recomputes down from there. A
 * transform's list entry and its parent pointer must agree: a child sits in its parent's child
 * list, a root in its scene's root list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/LayoutEpoch.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Transform::MarkDirty() {
    // The whole subtree is walked even when already dirty, so every change is heard.
    dirty_ = true;
    // The hook must not add or remove children: the loop below holds iterators into the child
    // list.
    OnTransformChanged();
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

void Transform::SetLocalPosition(Vector3 value) {
    localPosition_ = value;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion value) {
    // Normalized on the way in, so that many small turns through Rotate do not drift away from
    // unit length.
    localRotation_ = value.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 value) {
    localScale_ = value;
    MarkDirty();
}

// Const, yet it refills the mutable cache. The matrix and the world rotation are refreshed
// together under one flag, so neither can be newer than the other.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (parent_) {
            localToWorld_ = parent_->localToWorldMatrix() * local;
            worldRotation_ = (parent_->rotation() * localRotation_).normalized();
        } else {
            localToWorld_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return localToWorld_;
}

Vector3 Transform::position() const {
    return localToWorldMatrix().GetPosition();
}

Quaternion Transform::rotation() const {
    // Called only for its side effect of bringing worldRotation_ up to date.
    localToWorldMatrix();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 value) {
    // World to parent space: under an unrotated parent at x = 10 with scale 2, world x 14 is
    // stored as (14 - 10) / 2 = 2.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(Quaternion value) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return localToWorldMatrix().MultiplyPoint3x4(local);
}

// Recurses up to the root first, so the point enters each level's space from the outside in.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undo position, rotation, then scale, without inverting a matrix.
    Vector3 p = Quaternion::Inverse(localRotation_) *
                ((parent_ ? parent_->InverseTransformPoint(world) : world) - localPosition_);
    // An axis scaled to 0 has no inverse; it yields 0 instead of infinity or NaN.
    auto safeDivide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDivide(p.x, localScale_.x), safeDivide(p.y, localScale_.y),
            safeDivide(p.z, localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 local) const {
    return localToWorldMatrix().MultiplyVector(local);
}

void Transform::Translate(Vector3 offset, bool inWorldSpace) {
    // An offset along the own axes is rotated but not scaled, so its length in world units stays
    // the same.
    SetPosition(position() + (inWorldSpace ? offset : TransformDirection(offset)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool inWorldSpace) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (inWorldSpace) {
        SetRotation(turn * rotation());
    } else {
        SetLocalRotation(localRotation_ * turn);
    }
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 direction = worldTarget - position();
    // A target at this very position gives no direction to face, so the rotation is kept.
    if (direction.sqrMagnitude() > 0.0f) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// Returns the live list that holds this transform, for callers to edit. A transform without a
// parent must have a scene here.
std::vector<Transform*>& Transform::Siblings() const {
    if (parent_) {
        return parent_->children_;
    }
    Scene* scene = gameObject().scene();
    return scene->roots_;
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) {
        return;
    }
    const int current = static_cast<int>(it - siblings.begin());
    siblings.erase(it);
    // The index counts places after the removal: moving A to 2 in A B C D leaves B C D, then gives
    // B C A D.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    if (index != current) {
        LayoutEpoch::TouchIfUi(*this);  // a grid places its cells in sibling order
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

// A transform counts as a child of itself; SetParent relies on this to refuse making it its own
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return t;
}

// Takes the first child of each name and does not go back to try a later one of the same name. An
// empty path returns this transform itself, and inactive children are found too.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject().name() == segment) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: \"" + gameObject().name() +
                   "\" cannot become a child of its own descendant");
        return;
    }
    World& world = gameObject().world();
    // World values are read before the links change, because they are derived from the old parent
    // chain.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    Scene* scene = gameObject().scene();

    auto& oldSiblings = Siblings();
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        // Only roots carry a scene; for a child, World::SceneOf climbs to the root and reads it
        // there.
        gameObject().scene_ = nullptr;
    } else {
        // A new root stays in the scene it was in.
        gameObject().scene_ = scene ? scene : &world.activeScene();
        gameObject().scene_->roots_.push_back(this);
    }
    MarkDirty();
    LayoutEpoch::TouchIfUi(*this);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 becomes local 3; under a parent scale of 0 the
        // world value is kept as the local one.
        auto safeDivide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        SetLocalScale({safeDivide(worldScale.x, parentScale.x),
                       safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)});
    }
    // Done last because it can run enable and disable hooks, which should meet the finished links
    // and pose.
    world.RefreshActiveInHierarchy(gameObject(),
                                   newParent ? newParent->gameObject().activeInHierarchy() : true);
}

}  // namespace engine
