/*
 * Scrolls a content rect behind a viewport by moving the content's anchored position. A drag
 * records its start in OnBeginDrag and places the content directly in OnDrag, while Step, run from
 * LateUpdate, measures the speed; after release Step uses that speed to glide, or springs the
 * content back to an edge. Limits and normalized positions both rest on Bounds, which gives view
 * and content in the viewport's space and caches them until the layout epoch, either rect or
 * either matrix changes. Moves made here are reported to the listeners through Notify.
 */
#include "engine/gui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/LayoutEpoch.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasLayerView.h"
#include "engine/gui/PointerEventData.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/UILayoutPass.h"

namespace engine {
namespace {

float& AtRef(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A critically damped spring step toward `target`; `speed` carries over between steps.
float SpringStep(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        speed = 0.0f;
    }
    return result;
}

// How far content dragged `overshoot` past an edge actually goes: less and less the further it
// is pulled, never more than one view size.
float RubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // In a view of 200, an overshoot of 100 gives pulled 0.275 and shows about 43. The sign is put
    // back at the end.
    const float pulled = std::fabs(overshoot) * 0.55f / viewSize;
    const float shown = (1.0f - 1.0f / (pulled + 1.0f)) * viewSize;
    return overshoot < 0.0f ? -shown : shown;
}

// Bit for bit: the same bits in give the same bounds out (a -0 or a NaN included).
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

}  // namespace

RectTransform* ScrollRect::content() const {
    // The raw pointer is handed out only while the reference still holds, so callers must be ready
    // for null at any time.
    return contentRef_ ? content_ : nullptr;
}

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    contentRef_ = content;
    // Drops the old content's last position, so the jump to the new one is not measured as drag
    // speed.
    hasPrevious_ = false;
    measured_ = {};
}

RectTransform* ScrollRect::viewport() const {
    if (viewportRef_) {
        return viewport_;
    }
    Transform& own = transform();
    // With no viewport set, the element's own rect serves as the view; on a plain transform there
    // is none and the result is null.
    return own.isRectTransform() ? static_cast<RectTransform*>(&own) : nullptr;
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
    viewportRef_ = viewport;
    measured_ = {};
}

void ScrollRect::Awake() {
    auto resolve = [this](const std::string& path, const char* what) -> RectTransform* {
        Transform* found = path.empty() || path == "." ? &transform() : transform().Find(path);
        auto* rt = dynamic_cast<RectTransform*>(found);
        if (!rt) {
            Log::Error("ScrollRect on \"" + gameObject().name() + "\": no " + what + " rect at \"" +
                       path + "\"");
        }
        return rt;
    };
    // An empty path keeps whatever was set from code. A path that leads to no rect is logged and
    // sets null, which replaces an earlier content.
    if (!contentPath_.empty()) {
        SetContent(resolve(contentPath_, "content"));
    }
    if (!viewportPath_.empty()) {
        SetViewport(resolve(viewportPath_, "viewport"));
    }
}

void ScrollRect::SetDecelerationRate(float value) {
    decelerationRate_ = std::clamp(value, 0.0f, 1.0f);
}

void ScrollRect::AddValueChangedListener(std::function<void(Vector2)> listener) {
    if (listener) {
        // Each function has its own allocation, so a listener that adds another while running is
        // not moved when the vector grows.
        listeners_.push_back(std::make_unique<std::function<void(Vector2)>>(std::move(listener)));
    }
}

void ScrollRect::Notify() {
    if (listeners_.empty()) {
        return;
    }
    const Vector2 value = normalizedPosition();
    // The listeners of the moment hear it; one added meanwhile hears the next change. No
    // snapshot copy: the content moves every frame of a drag or a glide.
    const size_t count = listeners_.size();
    // By index, because an added listener may reallocate the vector and invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        (*listeners_[i])(value);
    }
}

void ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
    RectTransform* vp = viewport();
    RectTransform* c = content();
    if (!vp || !c) {
        view = vp ? vp->rect() : Rect{};
        contentBounds = {};
        return;
    }
    // Size and anchor changes show in the epoch, moves in the matrices. Both are needed, since
    // setting an anchored position leaves the epoch alone.
    if (measured_.epoch != LayoutEpoch::Current() || measured_.view != vp ||
        measured_.content != c || !SameMatrix(measured_.viewMatrix, vp->localToWorldMatrix()) ||
        !SameMatrix(measured_.contentMatrix, c->localToWorldMatrix())) {
        MeasureBounds(*vp, *c);
    }
    view = measured_.viewRect;
    contentBounds = measured_.contentRect;
}

void ScrollRect::MeasureBounds(RectTransform& vp, RectTransform& c) const {
    const Rect view = vp.rect();
    c.SyncLayout();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& corner : c.GetLocalCorners()) {
        // Going through world space takes in any scale or rotation between the two rects; the
        // minimum and maximum then form an upright box in the viewport's space.
        const Vector3 p = vp.InverseTransformPoint(c.TransformPoint(corner));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Rect contentBounds = Rect::MinMax(x0, y0, x1, y1);
    // Content smaller than the view counts as view-sized, placed by its pivot, so a short list
    // rests against the edge its pivot names (the top for a top-pivoted list).
    const Vector2 pivot = c.pivot();
    const float excessX = view.width - contentBounds.width;
    if (excessX > 0.0f) {
        contentBounds.x -= excessX * pivot.x;
        contentBounds.width = view.width;
    }
    const float excessY = view.height - contentBounds.height;
    if (excessY > 0.0f) {
        // A view 300 high and content 100 high leave 200. With pivot 1 the bottom drops by 200 and
        // the top stays; with pivot 0 the bottom stays.
        contentBounds.y -= excessY * pivot.y;
        contentBounds.height = view.height;
    }
    // Read after the sync: what it moved is part of what was measured.
    measured_.epoch = LayoutEpoch::Current();
    measured_.view = &vp;
    measured_.content = &c;
    measured_.viewMatrix = vp.localToWorldMatrix();
    measured_.contentMatrix = c.localToWorldMatrix();
    measured_.viewRect = view;
    measured_.contentRect = contentBounds;
}

// Returns the shift that would bring the content, once moved by delta, back to the view's edges;
// zero means there is no gap. A view from 0 to 100 with content from -150 to 50 gives 50. Bounds
// makes the content at least view-sized, so an axis cannot have a gap on both sides and one branch
// is enough.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted || !content()) {
        return offset;
    }
    Rect view;
    Rect c;
    Bounds(view, c);
    const Vector2 min = c.min() + delta;
    const Vector2 max = c.max() + delta;
    if (horizontal_) {
        if (min.x > view.xMin()) {
            offset.x = view.xMin() - min.x;
        } else if (max.x < view.xMax()) {
            offset.x = view.xMax() - max.x;
        }
    }
    if (vertical_) {
        if (max.y < view.yMax()) {
            offset.y = view.yMax() - max.y;
        } else if (min.y > view.yMin()) {
            offset.y = view.yMin() - min.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content();
    if (!c) {
        return;
    }
    const Vector2 current = c->anchoredPosition();
    // A locked axis keeps its current value, so a change on that axis alone neither moves the
    // content nor notifies.
    if (!horizontal_) {
        position.x = current.x;
    }
    if (!vertical_) {
        position.y = current.y;
    }
    if (position != current) {
        c->SetAnchoredPosition(position);
        Notify();
    }
}

void ScrollRect::Step(float dt) {
    RectTransform* c = content();
    // A zero step would divide by zero in the speed measurement below. Returning early also leaves
    // previousPosition_ as it was for the next real step.
    if (!c || dt <= 0.0f) {
        return;
    }
    const Vector2 offset = CalculateOffset({0, 0});
    // During a drag OnDrag alone places the content, and Step only tracks its speed.
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        const Vector2 current = c->anchoredPosition();
        Vector2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            const bool enabled = axis == 0 ? horizontal_ : vertical_;
            if (!enabled) {
                AtRef(velocity_, axis) = 0.0f;
                continue;
            }
            // Past an edge the spring takes over from the glide and inherits its velocity. The
            // offset is what selects this branch, so the pull goes on even when the speed has been
            // zeroed.
            if (movementType_ == MovementType::Elastic && At(offset, axis) != 0.0f) {
                float speed = At(velocity_, axis);
                AtRef(position, axis) =
                    SpringStep(At(position, axis), At(position, axis) + At(offset, axis), speed,
                               elasticity_, dt);
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                AtRef(velocity_, axis) = speed;
            } else if (inertia_) {
                // The rate is the share of speed left after one second, whatever the frame rate.
                // At a rate of 0.25 and dt 0.5, pow gives 0.5, so 200 drops to 100 and the content
                // moves 50.
                AtRef(velocity_, axis) *= std::pow(decelerationRate_, dt);
                // Decay by a factor only creeps toward zero, so slow movement is cut off to let
                // the content come to rest.
                if (std::fabs(At(velocity_, axis)) < 1.0f) {
                    AtRef(velocity_, axis) = 0.0f;
                }
                AtRef(position, axis) += At(velocity_, axis) * dt;
            } else {
                AtRef(velocity_, axis) = 0.0f;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            // The content has not moved yet, so Bounds still describes it at current and the
            // planned move goes in as the delta.
            const Vector2 back = CalculateOffset(position - current);
            position += back;
            // Gliding into an edge stops there.
            if (back.x != 0.0f) {
                velocity_.x = 0.0f;
            }
            if (back.y != 0.0f) {
                velocity_.y = 0.0f;
            }
        }
        SetContentPosition(position);
    }
    const Vector2 now = c->anchoredPosition();
    if (dragging_ && inertia_ && hasPrevious_) {
        const Vector2 measured = (now - previousPosition_) / dt;
        // Smooths out uneven pointer movement: at dt 0.02 a fifth of the difference is taken, from
        // 0.1 up all of it. Holding still pulls the speed toward zero, so a pause before release
        // weakens the glide.
        const float blend = std::min(1.0f, dt * 10.0f);
        velocity_ = velocity_ + (measured - velocity_) * blend;
    }
    previousPosition_ = now;
    hasPrevious_ = true;
}

void ScrollRect::LateUpdate() {
    Step(world().time().unscaledDeltaTime());
}

void ScrollRect::OnDisable() {
    // A drag cut off here stays over; OnDrag does nothing until another OnBeginDrag.
    dragging_ = false;
    velocity_ = {};
}

bool ScrollRect::PointerInViewport(Vector2 screen, Vector2& local) const {
    RectTransform* vp = viewport();
    // The canvas is looked for from the viewport upward. Without one the screen point cannot be
    // mapped, and on false callers must not use local.
    Canvas* canvas = vp ? vp->gameObject().GetComponentInParent<Canvas>() : nullptr;
    if (!canvas) {
        return false;
    }
    CanvasLayerView view(*canvas->sortingCanvas(), UILayoutPass::ScreenSize(world()));
    return view.ScreenToLocal(vp->localToWorldMatrix(), screen, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button == 0) {
        // Pressing stops a running glide at once, without waiting for the drag threshold.
        velocity_ = {};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled() || !content()) {
        return;
    }
    // From the press point, so the content stays under the finger (the drag threshold's
    // few pixels are not lost).
    Vector2 local;
    if (!PointerInViewport(data.pressPosition, local)) {
        return;
    }
    // Taken in the viewport's space, which does not shift as the content scrolls, so later pointer
    // positions compare directly with this one.
    pointerStartLocal_ = local;
    contentStartPosition_ = content()->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != 0 || !isActiveAndEnabled() || !content()) {
        return;
    }
    Vector2 local;
    if (!PointerInViewport(data.position, local)) {
        return;
    }
    const Vector2 current = content()->anchoredPosition();
    // Worked out from the start of the drag, not added up frame by frame, so edge corrections and
    // rounding do not pile up and the content meets the finger again when it turns back.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vector2 offset = CalculateOffset(position - current);
    // Puts the content exactly on the edge; an elastic list then gets back a damped part of the
    // pull. Dragged 100 too far in a view of 200, the offset is -100 and the content ends about 43
    // past the edge.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        const Vector2 viewSize = viewport()->rect().size();
        if (offset.x != 0.0f) {
            position.x -= RubberBand(offset.x, viewSize.x);
        }
        if (offset.y != 0.0f) {
            position.y -= RubberBand(offset.y, viewSize.y);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button == 0) {
        // The velocity is kept, and the next Step turns it into the glide.
        dragging_ = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Normalized position

float ScrollRect::NormalizedOn(int axis) const {
    Rect view;
    Rect c;
    Bounds(view, c);
    const float contentSize = At(c.size(), axis);
    const float viewSize = At(view.size(), axis);
    const float viewMin = At(view.min(), axis);
    const float contentMin = At(c.min(), axis);
    // Nothing is hidden, so there is no range to divide by and the answer is one end or the other.
    if (contentSize <= viewSize) {
        return viewMin > contentMin ? 1.0f : 0.0f;
    }
    // The share of the hidden length that lies before the view: 0 is left or bottom, 1 right or
    // top. Content of 500 in a view of 200, starting 75 before it, gives 75 / 300 = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
    RectTransform* c = content();
    if (!c) {
        return;
    }
    Rect view;
    Rect bounds;
    Bounds(view, bounds);
    const float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    // The inverse of NormalizedOn: 0.25 with 300 hidden puts the content's start 75 before the
    // view's. The value is not clamped, so one outside 0 to 1 places the content past an edge.
    const float wantedMin = At(view.min(), axis) - value * hidden;
    Vector2 position = c->anchoredPosition();
    AtRef(position, axis) += wantedMin - At(bounds.min(), axis);
    if (position != c->anchoredPosition()) {
        // Does not go through SetContentPosition, so code can also scroll an axis that is locked
        // for dragging.
        c->SetAnchoredPosition(position);
        Notify();
    }
}

Vector2 ScrollRect::normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    // Each axis moves and notifies separately, so listeners can hear two changes, the first with
    // only x updated.
    SetNormalizedOn(0, value.x);
    SetNormalizedOn(1, value.y);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOn(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedOn(0, value);
}

float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOn(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedOn(1, value);
}

}  // namespace engine
