#pragma once
// ContentSizeFitter: sizes its element to what its content prefers — the cells of a
// GridLayoutGroup or the lines of a Text on the same object — so a scroll view's content grows
// with its list. Runs in the UI layout pass, before the grid places the children.

#include "engine/core/Component.h"
#include "engine/core/LayoutEpoch.h"
#include "engine/gui/UiRole.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    unsigned uiRoles() const override { return kUiContentSizeFitter; }
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode mode) {
        horizontal_ = mode;
        LayoutEpoch::Touch();
    }
    FitMode verticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode mode) {
        vertical_ = mode;
        LayoutEpoch::Touch();
    }

    // Resizes the element now.
    void SetLayout();

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine
