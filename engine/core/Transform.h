#pragma once
// Transform: position, rotation and scale of a GameObject, and its place in the hierarchy.
//
// Local values are stored; world values are derived from the parent chain and cached with a
// dirty flag, so reading positions every frame costs nothing until something moves.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    // ---- Local pose (relative to the parent)
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion value);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value);

    // ---- World pose
    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale as the product of scales down the chain (ignores skew from rotation).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    Vector3 TransformVector(Vector3 local) const;

    // Moves by `offset`, in world space or in this transform's own axes.
    void Translate(Vector3 offset, bool inWorldSpace = false);
    // Turns by Euler degrees, about the own axes (default) or the world axes.
    void Rotate(Vector3 eulerDegrees, bool inWorldSpace = false);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

    // ---- Hierarchy
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local pose is.
    // A parent inside this transform's own subtree is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a path of child names ("boxs/0"); null when any step is missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform* root();
    // True for the RectTransform of a UI element.
    bool isRectTransform() const { return isRect_; }

protected:
    // Called each time the world pose of this transform (or an ancestor) changes, parents
    // before children. It must not move transforms itself.
    virtual void OnTransformChanged() {}
    bool isRect_ = false;  // set by RectTransform

private:
    friend class World;
    void MarkDirty();
    // Moves this transform into `siblings` at `index` (clamped), keeping their order otherwise.
    std::vector<Transform*>& Siblings() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable Matrix4x4 localToWorld_;
    mutable Quaternion worldRotation_;
    mutable bool dirty_ = true;
};

}  // namespace engine
