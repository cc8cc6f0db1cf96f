#include "engine/gui/Graphic.h"

#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    Transform& t = transform();
    return t.isRectTransform() ? static_cast<RectTransform*>(&t) : nullptr;
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

bool Graphic::IsRaycastLocationValid(Vector2 localPoint) const {
    const RectTransform* rt = rectTransform();
    if (!rt) {
        return false;
    }
    const Rect r = rt->rect();
    // Inclusive on every edge, so a tap on the border of a button still counts.
    return localPoint.x >= r.xMin() && localPoint.x <= r.xMax() && localPoint.y >= r.yMin() &&
           localPoint.y <= r.yMax();
}

}  // namespace engine
