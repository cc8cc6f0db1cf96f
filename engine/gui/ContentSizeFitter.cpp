/*
 * Resizes the element's rect to the preferred size of its grid or text, one axis at a time,
 * leaving Unconstrained axes as they are.
 */
#include "engine/gui/ContentSizeFitter.h"

#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"

namespace engine {

void ContentSizeFitter::SetLayout() {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) {
        return;
    }
    auto* grid = GetComponent<GridLayoutGroup>();
    auto* text = GetComponent<Text>();
    // A disabled grid gives way to the text; an enabled one takes precedence over it.
    if (grid && !grid->enabled()) {
        grid = nullptr;
    }
    if (!grid && !text) {
        return;
    }
    auto fit = [&](RectTransform::Axis axis) {
        const bool horizontal = axis == RectTransform::Axis::Horizontal;
        const float size = grid ? (horizontal ? grid->preferredWidth() : grid->preferredHeight())
                                : (horizontal ? text->preferredWidth() : text->preferredHeight());
        const float current = horizontal ? rt->rect().width : rt->rect().height;
        // The rect is read afresh for each axis, and an equal size is not written again, so a
        // settled element stays untouched.
        if (current != size) {
            rt->SetSizeWithCurrentAnchors(axis, size);
        }
    };
    // Width first: a wrapped text's height depends on it.
    if (horizontal_ == FitMode::PreferredSize) {
        fit(RectTransform::Axis::Horizontal);
    }
    if (vertical_ == FitMode::PreferredSize) {
        fit(RectTransform::Axis::Vertical);
    }
}

}  // namespace engine
