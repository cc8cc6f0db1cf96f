#pragma once
// RectTransform: the Transform of a UI element — a rectangle placed by anchors inside its
// parent's rectangle, so layouts follow the parent at any screen size or aspect.
//
// Anchors (0..1 of the parent rect) mark where the element hangs; anchoredPosition is the pivot's
// offset from the anchor reference point and sizeDelta how much bigger than the anchor span the
// element is. The pose the base Transform holds (localPosition) is kept in step: when the
// parent's rect changes the element keeps its anchored position, and when other code moves the
// base transform (tweens, SetLocalPosition) the anchored position follows the move.
// Units are canvas units (reference pixels).

#include <array>

#include "engine/core/Transform.h"
#include "engine/core/math/Vector2.h"
#include "engine/gfx/Rect.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() { isRect_ = true; }

    // ---- Placement in the parent rect
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    // Normalised point of the own rect that anchoredPosition places and rotations turn around.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    // Corners relative to the anchor corners (lower-left and upper-right).
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // ---- Derived geometry
    // The rect in the element's own space (the pivot at the origin).
    Rect rect() const;
    // The parent's rect, or an empty rect at the origin when the parent is no RectTransform.
    Rect parentRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // Sizes the element along an axis to `size`, keeping its anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of the parent, `inset` from it, `size` across.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Brings the base transform's pose in step (after re-parenting, a parent resize or an
    // outside move) for this element and every RectTransform below it. The UI systems call it
    // every frame; setters here call it themselves.
    void SyncLayout();

private:
    // The anchor reference point of the pivot in the parent's space.
    Vector2 AnchorReference(const Rect& parent) const;
    // Takes in a move of the base transform made by other code, or a new parent.
    void Absorb() const;
    void Apply();
    void ApplyWith(const Rect& parent);
    void ApplyTree();
    void ApplyTreeWith(const Rect& parent);
    static void SyncChildren(Transform& node, const Rect& nodeRect);
    static Rect RectIn(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                       Vector2 sizeDelta);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};

    // What the last Apply wrote, so outside moves and re-parenting can be told apart.
    mutable Vector3 appliedLocal_;
    mutable Vector2 appliedReference_;
    mutable const Transform* layoutParent_ = nullptr;
};

}  // namespace engine
