/*
 * Maps one canvas layer to screen pixels and back, and walks its elements. The constructor picks
 * one of two routes, an affine matrix for screen-space roots or projection through a camera for
 * world-space ones, and ToScreen and ScreenToLocal follow that choice. Walk gathers the groups and
 * masks above the layer, then WalkNode recurses: group and clip are passed by value so a branch
 * can't affect its siblings, while the depth counter is passed by reference so numbering runs on
 * through the layer.
 */
#include "engine/gui/CanvasLayerView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasCamera.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Mask.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/RectTransform.h"

namespace engine {
namespace {

// Storage is column-major, so column c starts at index c * 4, and the fourth row is left out.
// Column 3 holds the translation, elements 12 to 14.
Vector3 Column(const Matrix4x4& m, int c) {
    return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]};
}

// The mask rect an object clips its children to, if it has an enabled mask.
const RectTransform* ClipRectOf(const GameObject& object) {
    if (!object.transform().isRectTransform()) {
        return nullptr;
    }
    const auto* rt = static_cast<const RectTransform*>(&object.transform());
    // Both mask kinds clip to the object's own rect, so it makes no difference which is found
    // first.
    if (auto* m = object.GetComponent<RectMask2D>(); m && m->enabled()) {
        return rt;
    }
    if (auto* m = object.GetComponent<Mask>(); m && m->enabled()) {
        return rt;
    }
    return nullptr;
}

}  // namespace

CanvasLayerView::CanvasLayerView(Canvas& layer, Vector2 screenSize)
    : layer_(layer), screenSize_(screenSize) {
    Canvas* root = layer.rootCanvas();
    // The root decides for nested layers too; their own render mode is not consulted.
    screenSpace_ = root->renderMode() != RenderMode::WorldSpace;
    if (screenSpace_) {
        // Camera canvases fill the view exactly, so they map to the screen like overlays.
        worldToScreen_ = root->RootToScreen(screenSize) * root->transform().worldToLocalMatrix();
    } else {
        // Without a camera of its own a scene canvas is seen through the main camera.
        camera_ = root->worldCamera() ? root->worldCamera() : Camera::main(root->world());
        usable_ = camera_ != nullptr;
    }
}

Matrix4x4 CanvasLayerView::ScreenMatrix(const Matrix4x4& localToWorld) const {
    return worldToScreen_ * localToWorld;
}

Vector2 CanvasLayerView::ToScreen(const Matrix4x4& localToWorld, Vector3 local) const {
    if (screenSpace_) {
        const Vector3 p = ScreenMatrix(localToWorld).MultiplyPoint3x4(local);
        return {p.x, p.y};
    }
    if (!camera_) {
        return {};
    }
    const Vector3 p =
        CanvasCamera::WorldToScreen(*camera_, localToWorld.MultiplyPoint3x4(local), screenSize_);
    return {p.x, p.y};
}

bool CanvasLayerView::ScreenToLocal(const Matrix4x4& localToWorld, Vector2 screen,
                                    Vector2& local) const {
    if (screenSpace_) {
        // Screen = u * c0 + v * c1 + t for a point (u, v, 0) of the element's plane.
        const Matrix4x4 m = ScreenMatrix(localToWorld);
        const Vector3 c0 = Column(m, 0);
        const Vector3 c1 = Column(m, 1);
        const Vector3 t = Column(m, 3);
        // Solves the two equations by Cramer's rule. With c0 = (2, 0), c1 = (0, 2), t = (100, 50)
        // and screen (110, 60), det is 4 and px = py = 10, so local is (5, 5). A mirrored element
        // has a negative det and still solves; a det near zero means the plane has collapsed to a
        // line on screen.
        const float det = c0.x * c1.y - c1.x * c0.y;
        if (std::fabs(det) < 1e-9f) {
            return false;
        }
        const float px = screen.x - t.x;
        const float py = screen.y - t.y;
        local = {(px * c1.y - c1.x * py) / det, (c0.x * py - px * c0.y) / det};
        return true;
    }
    if (!camera_) {
        return false;
    }
    Vector3 origin;
    Vector3 direction;
    CanvasCamera::ScreenPointToRay(*camera_, screen, screenSize_, origin, direction);
    // In element space the plane is z = 0, so the ray meets it where o.z + d.z * distance = 0.
    // With o.z = -10 and d.z = 2 the distance is 5; a negative value would put the plane behind
    // the ray's origin.
    const Matrix4x4 inverse = localToWorld.inverse();
    const Vector3 o = inverse.MultiplyPoint3x4(origin);
    const Vector3 d = inverse.MultiplyVector(direction);
    if (std::fabs(d.z) < 1e-9f) {
        return false;
    }
    const float distance = -o.z / d.z;
    if (distance < 0.0f) {
        return false;
    }
    local = {o.x + d.x * distance, o.y + d.y * distance};
    return true;
}

Rect CanvasLayerView::ScreenBounds(const RectTransform& rect) const {
    const Matrix4x4& l2w = rect.localToWorldMatrix();
    const Rect r = rect.rect();
    // A rotated rect can have its extremes at any corner, so all four are projected. The result is
    // axis-aligned: a unit square turned by 45 degrees gets a box about 1.41 wide.
    const Vector3 corners[4] = {{r.xMin(), r.yMin(), 0},
                                {r.xMin(), r.yMax(), 0},
                                {r.xMax(), r.yMax(), 0},
                                {r.xMax(), r.yMin(), 0}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& c : corners) {
        const Vector2 s = ToScreen(l2w, c);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

void CanvasLayerView::Walk(const Visitor& visit) const {
    if (!usable_) {
        return;
    }
    // A nested layer inherits the fade groups and masks above it.
    CanvasGroup::State group;
    bool clipped = false;
    Rect clip;
    if (GameObject* parent = layer_.gameObject().parentObject()) {
        // Starts at the parent because WalkNode folds in the layer's own groups; starting at the
        // layer would multiply its alpha twice.
        group = CanvasGroup::Resolve(*parent);
        for (GameObject* o = parent; o; o = o->parentObject()) {
            if (const RectTransform* rt = ClipRectOf(*o)) {
                const Rect bounds = ScreenBounds(*rt);
                clip = clipped ? Rect::Intersect(clip, bounds) : bounds;
                clipped = true;
            }
        }
    }
    int depth = 0;
    WalkNode(layer_.transform(), group, clipped, clip, depth, visit);
}

void CanvasLayerView::WalkNode(Transform& node, CanvasGroup::State group, bool clipped, Rect clip,
                               int& depth, const Visitor& visit) const {
    GameObject& object = node.gameObject();
    // Returning here drops the whole subtree, not just this node.
    if (!object.activeInHierarchy() || object.isDestroying()) {
        return;
    }
    // One pass over the components finds everything the walk needs of this node.
    Graphic* graphic = nullptr;
    const Mask* mask = nullptr;
    bool clips = false;
    bool groups = false;
    for (size_t i = 1; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        const unsigned roles = c.uiRoles();
        if (roles == 0 || !c.enabled()) {
            continue;  // none of the kinds the walk looks for (most components)
        }
        if (auto* g = (roles & kUiGraphic) ? dynamic_cast<Graphic*>(&c) : nullptr) {
            // The first enabled graphic stands for the node; later ones are not visited.
            graphic = graphic ? graphic : g;
        } else if (auto* m = (roles & kUiMask) ? dynamic_cast<const Mask*>(&c) : nullptr) {
            mask = m;
            clips = true;
        } else if ((roles & kUiRectMask2D) && dynamic_cast<const RectMask2D*>(&c)) {
            clips = true;
        } else if ((roles & kUiCanvasGroup) && dynamic_cast<const CanvasGroup*>(&c)) {
            groups = true;
        } else if (auto* nested = (roles & kUiCanvas) ? dynamic_cast<const Canvas*>(&c) : nullptr;
                   nested && nested->overrideSorting() && &node != &layer_.transform()) {
            // The layer's own node is exempt, or its walk would end at once. A disabled canvas was
            // passed over above, so its children stay in this layer.
            return;  // drawn as a layer of its own
        }
    }
    // Done before the visit so that a node's groups affect its own graphic too. The return value
    // isn't needed, as Fold has already reset the state for this subtree.
    if (groups) {
        CanvasGroup::Fold(object, group);
    }
    if (graphic && graphic->rectTransform()) {
        const bool hidden = mask && !mask->showMaskGraphic();
        visit(CanvasElementVisit{*graphic, node.localToWorldMatrix(), group, clipped, clip, depth++,
                                 hidden});
    }
    // Done after the visit, so a mask's own graphic is bounded by the masks above it and not by
    // itself.
    if (clips) {
        if (node.isRectTransform()) {
            const Rect bounds = ScreenBounds(static_cast<const RectTransform&>(node));
            clip = clipped ? Rect::Intersect(clip, bounds) : bounds;
            clipped = true;
        }
    }
    for (int i = 0; i < node.childCount(); ++i) {
        WalkNode(*node.GetChild(i), group, clipped, clip, depth, visit);
    }
}

}  // namespace engine
