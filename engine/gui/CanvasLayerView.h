#pragma once
// CanvasLayerView: how one canvas layer reaches the screen, and a walk over its elements in
// draw order with what they inherit (fade-group state, mask clipping). Shared by drawing and
// by pointer raycasts, so what is hit is exactly what is seen.

#include <memory>
#include <type_traits>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/gfx/Rect.h"
#include "engine/gui/CanvasGroup.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class RectTransform;
class Transform;

// One element met by the walk.
struct CanvasElementVisit {
    Graphic& graphic;
    const Matrix4x4& localToWorld;
    CanvasGroup::State group;
    bool clipped;
    Rect clip;  // screen pixels, when clipped
    int depth;  // draw order inside the layer
    // A Mask that hides its own graphic: not drawn, still hit.
    bool hidden;
};

class CanvasLayerView {
public:
    // What Walk calls for each element: any callable (a lambda), borrowed for the walk and
    // never copied, so a walk costs no allocation whatever the lambda captures.
    class Visitor {
    public:
        template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Visitor>)
            Visitor(F&& visit)  // NOLINT(google-explicit-constructor): lambdas convert
            : target_(const_cast<void*>(static_cast<const void*>(std::addressof(visit)))),
              call_([](void* target, const CanvasElementVisit& v) {
                  (*static_cast<std::remove_reference_t<F>*>(target))(v);
              }) {}
        void operator()(const CanvasElementVisit& v) const { call_(target_, v); }

    private:
        void* target_;
        void (*call_)(void*, const CanvasElementVisit&);
    };

    CanvasLayerView(Canvas& layer, Vector2 screenSize);

    // False for a world-space layer without a camera: it can be neither drawn nor hit.
    bool usable() const { return usable_; }
    bool screenSpace() const { return screenSpace_; }
    Camera* camera() const { return camera_; }
    Vector2 screenSize() const { return screenSize_; }

    // Element space -> screen pixels. Affine for screen-space layers (ScreenMatrix); world-space
    // layers project each point through the camera.
    Matrix4x4 ScreenMatrix(const Matrix4x4& localToWorld) const;
    Vector2 ToScreen(const Matrix4x4& localToWorld, Vector3 local) const;
    // The point of the element's plane under a screen pixel; false when the plane is edge-on
    // or behind the camera.
    bool ScreenToLocal(const Matrix4x4& localToWorld, Vector2 screen, Vector2& local) const;
    // Screen-space bounding box of an element's rect.
    Rect ScreenBounds(const RectTransform& rect) const;

    // Visits every active, enabled graphic of the layer in draw order (parents before
    // children, siblings in order). Nested canvases with their own sorting are skipped.
    void Walk(const Visitor& visit) const;

private:
    void WalkNode(Transform& node, CanvasGroup::State group, bool clipped, Rect clip, int& depth,
                  const Visitor& visit) const;

    Canvas& layer_;
    Vector2 screenSize_;
    bool screenSpace_ = true;
    bool usable_ = true;
    Camera* camera_ = nullptr;
    Matrix4x4 worldToScreen_;  // screen-space layers: world -> screen pixels (affine)
};

}  // namespace engine
