/*
 * Tracks enabled canvases, fits root rects to the screen and decides the drawing order. OnEnable
 * and OnDisable keep a registry shared by all worlds, which GetActiveCanvases filters and
 * GetSortedLayers reduces to separate layers and sorts. UpdateRootRect drives a screen-space
 * root's rect from the screen size, scaleFactor_ and, in camera mode, the plane CanvasCamera
 * computes. Parent walks through On and InParent decide which canvas is a root and which one a
 * nested canvas draws with.
 */
#include "engine/gui/Canvas.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gui/CanvasCamera.h"
#include "engine/gui/RectTransform.h"

namespace engine {
namespace {

// Enabled canvases of every world; few enough that a flat list beats a per-world map.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Removing a canvas that is not listed does nothing, so OnDisable and OnDestroy can both call
// this.
void Unregister(Canvas* canvas) {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), canvas), list.end());
}

bool NearlyEqual(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f &&
           std::fabs(a.z - b.z) < 1e-4f;
}

// Group of a layer in the draw order: scene canvases under camera canvases under overlays.
int ModeRank(const Canvas& canvas) {
    switch (canvas.renderMode()) {
        case RenderMode::WorldSpace:
            return 0;
        case RenderMode::ScreenSpaceCamera:
            // Without a camera it ranks with the overlays, matching UpdateRootRect, which then
            // lays it out as one.
            return canvas.worldCamera() ? 1 : 2;
        case RenderMode::ScreenSpaceOverlay:
            return 2;
    }
    return 2;
}

}  // namespace

void Canvas::OnEnable() {
    auto& list = Registry();
    // A canvas listed twice would come out twice as a layer.
    if (std::find(list.begin(), list.end(), this) == list.end()) {
        list.push_back(this);
    }
}

void Canvas::OnDisable() {
    Unregister(this);
}

void Canvas::OnDestroy() {
    Unregister(this);
}

Camera* Canvas::worldCamera() const {
    // The lookup repeats on later calls until a camera is found; a found object without a Camera
    // stores null and leaves the name to be tried again.
    if (!worldCameraRef_ && !worldCameraName_.empty()) {
        // Named in a template: found once the camera's object exists.
        if (GameObject* found = world().Find(worldCameraName_)) {
            const_cast<Canvas*>(this)->SetWorldCamera(found->GetComponent<Camera>());
        }
    }
    return worldCameraRef_ ? worldCamera_ : nullptr;
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    worldCameraRef_ = CanvasCamera::AsObject(camera);
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

// GetComponent<Canvas> and GetComponentInParent<Canvas> asking each component's role before
// casting: the walks and the layout pass ask these of every canvas every frame.
Canvas* Canvas::On(const GameObject& object) {
    // Enabled state is not checked, so a disabled canvas still counts as a parent or root in the
    // walks built on this.
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        if (c.uiRoles() & kUiCanvas) {
            if (auto* canvas = dynamic_cast<Canvas*>(&c)) {
                return canvas;
            }
        }
    }
    return nullptr;
}

Canvas* Canvas::InParent(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parentObject()) {
        if (Canvas* found = On(*o)) {
            return found;
        }
    }
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    const GameObject* parent = gameObject().parentObject();
    return parent == nullptr || InParent(*parent) == nullptr;
}

Canvas* Canvas::sortingCanvas() {
    for (Canvas* c = this; c;) {
        if (c->overrideSorting_ || c->isRootCanvas()) {
            return c;
        }
        // Not being a root means a canvas exists above, so neither the parent object nor the
        // result is null here.
        c = InParent(*c->gameObject().parentObject());
    }
    return this;
}

// Walks to the top without stopping at the first hit, so the highest canvas wins even past ones
// that override sorting.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* o = gameObject().parentObject(); o; o = o->parentObject()) {
        if (Canvas* c = On(*o)) {
            root = c;
        }
    }
    return root;
}

bool Canvas::isScreenSpace() const {
    return const_cast<Canvas*>(this)->rootCanvas()->renderMode() != RenderMode::WorldSpace;
}

// Local (0, 0) is the screen centre: at 1920 x 1080 with scale factor 2, local (100, 50) maps to
// (960 + 200, 540 + 100) = (1160, 640).
Matrix4x4 Canvas::RootToScreen(Vector2 screenSize) const {
    return Matrix4x4::TRS({screenSize.x * 0.5f, screenSize.y * 0.5f, 0.0f}, Quaternion::identity(),
                          {scaleFactor_, scaleFactor_, 1.0f});
}

void Canvas::UpdateRootRect(Vector2 screenSize) {
    RectTransform* rt = rectTransform();
    // Nested and world-space canvases keep the rect they were given.
    if (!rt || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace) {
        return;
    }
    // Only what changed is written, so a steady screen costs no relayout.
    const Vector2 zero{0.0f, 0.0f};
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the rect's
    // full size.
    if (rt->anchorMin() != zero || rt->anchorMax() != zero) {
        rt->SetAnchors(zero, zero);
    }
    if (rt->pivot() != Vector2{0.5f, 0.5f}) {
        rt->SetPivot({0.5f, 0.5f});
    }
    // A 1920 x 1080 screen at scale factor 2 gives a rect of 960 x 540 units, which the scale
    // below brings back to full size.
    const Vector2 size = screenSize / scaleFactor_;
    if (rt->sizeDelta() != size) {
        rt->SetSizeDelta(size);
    }

    Vector3 position{screenSize.x * 0.5f, screenSize.y * 0.5f, 0.0f};
    Quaternion rotation = Quaternion::identity();
    float worldScale = scaleFactor_;
    if (renderMode_ == RenderMode::ScreenSpaceCamera && worldCamera()) {
        CanvasCamera::PlaneInFront(*worldCamera(), planeDistance_, screenSize, size.y, position,
                                   rotation, worldScale);
    }
    if (!NearlyEqual(rt->position(), position)) {
        rt->SetPosition(position);
    }
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // turns under about half a degree are not written.
    if (Quaternion::Dot(rt->rotation(), rotation) < 0.99999f) {
        rt->SetRotation(rotation);
    }
    const Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    // The target is a world scale but the local one is written, so the parent's is divided out: 2
    // under a parent of 4 gives 0.5. A zero parent axis skips the division.
    auto over = [](float a, float b) { return b == 0.0f ? a : a / b; };
    const Vector3 localScale{over(worldScale, parentScale.x), over(worldScale, parentScale.y),
                             over(worldScale, parentScale.z)};
    if (!NearlyEqual(rt->localScale(), localScale)) {
        rt->SetLocalScale(localScale);
    }
}

void Canvas::GetActiveCanvases(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry()) {
        if (&c->world() == &world && c->isActiveAndEnabled() && !c->isDestroying()) {
            out.push_back(c);
        }
    }
    // The registry is in order of enabling, which changes when a canvas is switched off and on;
    // sorting by id gives a steady order that also settles ties between layers.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
}

void Canvas::GetSortedLayers(const World& world, std::vector<Canvas*>& out) {
    GetActiveCanvases(world, out);
    // A nested canvas that does not override sorting is drawn by the canvas above it, so it is no
    // layer of its own.
    std::erase_if(out, [](Canvas* c) { return c->sortingCanvas() != c; });
    struct Key {
        int rank;
        int order;
        float distance;
    };
    auto keyOf = [](Canvas* c) {
        // The render mode comes from the root and the order from the layer itself, so a nested
        // canvas with sortingOrder 5 moves only within its root's group.
        Canvas* root = c->rootCanvas();
        float distance = 0.0f;
        if (root->renderMode() == RenderMode::ScreenSpaceCamera && root->worldCamera()) {
            distance = root->planeDistance();
        } else if (root->renderMode() == RenderMode::WorldSpace) {
            Camera* camera = root->worldCamera() ? root->worldCamera() : Camera::main(c->world());
            if (camera) {
                distance = CanvasCamera::DistanceTo(*camera, c->transform().position());
            }
        }
        return Key{ModeRank(*root), c->sortingOrder(), distance};
    };
    auto drawsBelow = [&](Canvas* a, Canvas* b) {
        const Key ka = keyOf(a);
        const Key kb = keyOf(b);
        if (ka.rank != kb.rank) {
            return ka.rank < kb.rank;
        }
        if (ka.order != kb.order) {
            return ka.order < kb.order;
        }
        return ka.distance > kb.distance;  // farther first, so nearer draws on top
    };
    // A stable insertion sort: layers are few, and std::stable_sort would take a buffer from
    // the heap every frame.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* const layer = out[i];
        size_t j = i;
        // Shifting stops at an equal key, which keeps ties in their incoming order: A, B, C with
        // orders 2, 0, 0 become B, A, C and then B, C, A.
        for (; j > 0 && drawsBelow(layer, out[j - 1]); --j) {
            out[j] = out[j - 1];
        }
        out[j] = layer;
    }
}

}  // namespace engine
