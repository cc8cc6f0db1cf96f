/*
 * Computes a UI element's rectangle from its parent's and keeps the base transform's local
 * position matched to it. Absorb turns a local position that differs from the last applied one
 * into an anchored position; ApplyWith then writes the anchored result back and records it for the
 * next comparison. ApplyTreeWith repeats this down the hierarchy, handing each level's rect to the
 * next. Changes that alter rects also touch LayoutEpoch, which ScrollRect checks before reusing
 * its measurements.
 */
#include "engine/gui/RectTransform.h"

#include "engine/core/LayoutEpoch.h"

namespace engine {
namespace {

float& AxisOfRef(Vector2& v, RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal ? v.x : v.y;
}
float AxisOf(Vector2 v, RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal ? v.x : v.y;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Geometry

Rect RectTransform::RectIn(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 sizeDelta) {
    // A parent 400 wide with anchors 0.25 and 0.75 and a sizeDelta of 20 gives 400 * 0.5 + 20 =
    // 220. With pivot 0.5 the rect then starts at x = -110, which puts the pivot at the origin.
    const Vector2 size{parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                       parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::parentRect() const {
    // The flag, not a dynamic_cast: every rect asks its whole parent chain, every frame.
    const Transform* p = parent();
    // rect() calls back here, so the walk climbs until it meets a parent that is no RectTransform.
    // Its empty rect makes anchors count for nothing there, and sizeDelta alone is the size.
    return p != nullptr && p->isRectTransform() ? static_cast<const RectTransform*>(p)->rect()
                                                : Rect{};
}

Rect RectTransform::rect() const {
    return RectIn(parentRect(), anchorMin_, anchorMax_, pivot_, sizeDelta_);
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // The point of the anchor span that lines up with the pivot.
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    // Parent x -200, width 400, anchors 0 to 1 and pivot 0.25 give -200 + 400 * 0.25 = -100.
    return {parent.x + parent.width * ax, parent.y + parent.height * ay};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Syncing can move this element and those below it even though the method is const. It has to
    // come first, because TransformPoint works from the pose the base transform holds now.
    const_cast<RectTransform*>(this)->SyncLayout();
    auto corners = GetLocalCorners();
    for (Vector3& c : corners) {
        c = TransformPoint(c);
    }
    return corners;
}

// ---------------------------------------------------------------------------------------------
// Keeping the base transform in step

void RectTransform::Absorb() const {
    const Vector3 local = localPosition();
    if (parent() != layoutParent_) {
        // Re-parented. Keeping the local pose keeps the anchored position (the element lays
        // itself out in the new parent); a changed local pose (world position kept) moves it.
        if (local != appliedLocal_) {
            const Vector2 reference = AnchorReference(parentRect());
            anchoredPosition_ = {local.x - reference.x, local.y - reference.y};
        }
        return;
    }
    // The old reference is used, not a fresh one, so a parent resize is not mistaken for a move.
    // With a last reference of 100 and x moved from 130 to 150, the anchored x becomes 50.
    if (local != appliedLocal_) {
        anchoredPosition_ = {local.x - appliedReference_.x, local.y - appliedReference_.y};
    }
}

void RectTransform::Apply() {
    ApplyWith(parentRect());
}

void RectTransform::ApplyWith(const Rect& parent) {
    Absorb();
    const Vector2 reference = AnchorReference(parent);
    const Vector3 local = localPosition();
    // Layout decides x and y only; z stays as the base transform has it.
    const Vector3 target{reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y,
                         local.z};
    if (target != local) {
        SetLocalPosition(target);
    }
    // These three are what the next Absorb compares against, so they must describe the pose just
    // written and the parent it was written for.
    appliedLocal_ = target;
    appliedReference_ = reference;
    layoutParent_ = this->parent();
}

void RectTransform::ApplyTreeWith(const Rect& parent) {
    ApplyWith(parent);
    // Built from the rect handed down. Calling rect() here would climb the whole parent chain
    // again for every element in the tree.
    const Rect own = RectIn(parent, anchorMin_, anchorMax_, pivot_, sizeDelta_);
    SyncChildren(*this, own);
}

void RectTransform::SyncChildren(Transform& node, const Rect& nodeRect) {
    for (int i = 0; i < node.childCount(); ++i) {
        Transform* child = node.GetChild(i);
        if (child->isRectTransform()) {  // the flag: a scroll view syncs its list every frame
            static_cast<RectTransform*>(child)->ApplyTreeWith(nodeRect);
        } else {
            // Below a plain transform, rect children lay out against an empty rect.
            SyncChildren(*child, Rect{});
        }
    }
}

void RectTransform::ApplyTree() {
    ApplyTreeWith(parentRect());
}

void RectTransform::SyncLayout() {
    ApplyTree();
}

// ---------------------------------------------------------------------------------------------
// Setters

void RectTransform::SetAnchorMin(Vector2 value) {
    // The parent is compared too, so setting an unchanged value after re-parenting still lays the
    // element out in its new parent.
    if (value == anchorMin_ && layoutParent_ == parent()) {
        return;
    }
    Absorb();
    anchorMin_ = value;
    LayoutEpoch::Touch();
    ApplyTree();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (value == anchorMax_ && layoutParent_ == parent()) {
        return;
    }
    Absorb();
    anchorMax_ = value;
    LayoutEpoch::Touch();
    ApplyTree();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_ && layoutParent_ == parent()) {
        return;
    }
    Absorb();
    anchorMin_ = min;
    anchorMax_ = max;
    LayoutEpoch::Touch();
    ApplyTree();
}

void RectTransform::SetPivot(Vector2 value) {
    if (value == pivot_ && layoutParent_ == parent()) {
        return;
    }
    Absorb();
    pivot_ = value;
    LayoutEpoch::Touch();
    // The pivot is the origin of the own rect, so changing it shifts that rect and the children's
    // reference points with it. At width 100, going from pivot 0 to 0.5 moves the left edge from 0
    // to -50.
    ApplyTree();
}

Vector2 RectTransform::anchoredPosition() const {
    Absorb();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    Absorb();
    anchoredPosition_ = value;
    // Position plays no part in rect(), so the children need no new layout and the epoch is left
    // alone. ScrollRect notices plain moves by comparing matrices.
    Apply();
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 p = anchoredPosition();
    return {p.x, p.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    Absorb();
    anchoredPosition_ = {value.x, value.y};
    const Vector3 local = localPosition();
    SetLocalPosition({local.x, local.y, value.z});
    // Marks the new z as already applied. Otherwise the Absorb inside Apply would read the z
    // change as an outside move and work out the anchored position from the old x and y again.
    appliedLocal_.z = value.z;
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == sizeDelta_ && layoutParent_ == parent()) {
        return;
    }
    Absorb();
    sizeDelta_ = value;
    LayoutEpoch::Touch();
    ApplyTree();
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 p = anchoredPosition();
    // The pivot's share of sizeDelta lies below and left of the anchored position. Anchored x 10,
    // sizeDelta 100 and pivot 0.5 give -40 here and 60 in offsetMax.
    return {p.x - sizeDelta_.x * pivot_.x, p.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 p = anchoredPosition();
    return {p.x + sizeDelta_.x * (1.0f - pivot_.x), p.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    if (offset != Vector2{}) {
        LayoutEpoch::Touch();
    }
    sizeDelta_ -= offset;
    // Moves the pivot by the share that leaves the upper-right corner in place. Raising
    // offsetMin.x from -40 to -20 with pivot 0.5 shrinks sizeDelta from 100 to 80 and moves the
    // anchored x from 10 to 20, so offsetMax stays 60.
    anchoredPosition_ += Vector2{offset.x * (1.0f - pivot_.x), offset.y * (1.0f - pivot_.y)};
    ApplyTree();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    if (offset != Vector2{}) {
        LayoutEpoch::Touch();
    }
    sizeDelta_ += offset;
    // The mirror of SetOffsetMin: the lower-left corner stays, so the pivot moves by its own share
    // of the offset, which is nothing at pivot 0.
    anchoredPosition_ += Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
    ApplyTree();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Absorb();
    const Vector2 parentSize = parentRect().size();
    const Vector2 span = anchorMax_ - anchorMin_;
    const Vector2 before = sizeDelta_;
    // Takes off what the anchor span already supplies. For a size of 250 in a parent 400 wide with
    // a span of 0.5, sizeDelta becomes 50.
    AxisOfRef(sizeDelta_, axis) = size - AxisOf(parentSize, axis) * AxisOf(span, axis);
    if (sizeDelta_ != before) {
        LayoutEpoch::Touch();
    }
    ApplyTree();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Absorb();
    const Axis axis =
        (edge == Edge::Top || edge == Edge::Bottom) ? Axis::Vertical : Axis::Horizontal;
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    const float anchor = farEdge ? 1.0f : 0.0f;
    const Vector2 anchorMinBefore = anchorMin_;
    const Vector2 anchorMaxBefore = anchorMax_;
    const Vector2 sizeBefore = sizeDelta_;
    AxisOfRef(anchorMin_, axis) = anchor;
    AxisOfRef(anchorMax_, axis) = anchor;
    AxisOfRef(sizeDelta_, axis) = size;
    const float pivot = AxisOf(pivot_, axis);
    // Measured from the edge to the pivot, negative when the edge is the top or right one. With
    // inset 10, size 100 and pivot 0.5 this is 60 from the left and -60 from the right.
    AxisOfRef(anchoredPosition_, axis) =
        farEdge ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    if (anchorMin_ != anchorMinBefore || anchorMax_ != anchorMaxBefore ||
        sizeDelta_ != sizeBefore) {
        LayoutEpoch::Touch();
    }
    ApplyTree();
}

}  // namespace engine
