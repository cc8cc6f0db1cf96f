#pragma once
// ScrollRect: drags a content rect inside a viewport. When let go the content glides on
// (inertia, its speed falling by decelerationRate per second) and, past an edge, either springs
// back (Elastic, settling in about `elasticity` seconds), stops at the edge (Clamped) or stays
// (Unrestricted). Positions are the content's anchoredPosition; normalizedPosition is 0..1 per
// axis (0 = left/bottom edge in view, 1 = right/top edge in view).
// Time is unscaled, so lists keep scrolling while the game is paused.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/gfx/Rect.h"
#include "engine/gui/PointerHandlers.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const;
    void SetContent(RectTransform* content);
    // The visible window (default: the scroll view's own rect).
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);
    // Templates name the content and viewport by child path ("Viewport/Content"); they are
    // looked up when the scroll view wakes.
    void SetContentPath(std::string path) { contentPath_ = std::move(path); }
    void SetViewportPath(std::string path) { viewportPath_ = std::move(path); }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType value) { movementType_ = value; }
    // Seconds an elastic spring takes to settle, roughly.
    float elasticity() const { return elasticity_; }
    void SetElasticity(float value) { elasticity_ = value; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    // Share of the speed kept after one second of gliding (0..1).
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float value);

    // Content speed in canvas units per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 value) { velocity_ = value; }
    bool isDragging() const { return dragging_; }
    // Stops a glide or a spring at once.
    void StopMovement() { velocity_ = {}; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    // Called with the new normalized position whenever the content moves.
    void AddValueChangedListener(std::function<void(Vector2)> listener);

    // One step of gliding and springing (LateUpdate runs it with the unscaled frame time).
    void Step(float deltaSeconds);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Content and view bounds in the viewport's space. Measured again only when something they
    // are made of changed: the layout (LayoutEpoch: sizes, anchors, the tree), or where the
    // content or the viewport sit (their world matrices: a scroll, a tween, a window moving).
    void Bounds(Rect& view, Rect& content) const;
    void MeasureBounds(RectTransform& view, RectTransform& content) const;
    // How far the content must move to come back inside, were it moved by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value);
    bool PointerInViewport(Vector2 screen, Vector2& local) const;
    void Notify();

    RectTransform* content_ = nullptr;
    ObjectRef<Object> contentRef_;
    RectTransform* viewport_ = nullptr;
    ObjectRef<Object> viewportRef_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 previousPosition_;
    bool hasPrevious_ = false;
    // Each listener at a fixed address: one added while the others are told moves none.
    std::vector<std::unique_ptr<std::function<void(Vector2)>>> listeners_;
    std::string contentPath_;
    std::string viewportPath_;

    // The last measured bounds and what they were measured from. A list at rest asks for
    // them every frame; measuring means bringing the content's whole tree in step.
    struct MeasuredBounds {
        std::uint64_t epoch = 0;  // 0: nothing measured (the epoch starts at 1)
        const RectTransform* view = nullptr;
        const RectTransform* content = nullptr;
        Matrix4x4 viewMatrix;
        Matrix4x4 contentMatrix;
        Rect viewRect;
        Rect contentRect;
    };
    mutable MeasuredBounds measured_;
};

}  // namespace engine
