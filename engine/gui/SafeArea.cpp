/*
 * Turns the screen's inset pixels into anchors on the object's RectTransform, reworking them only
 * when the insets or screen size change.
 */
#include "engine/gui/SafeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/RectTransform.h"

namespace engine {

void SafeArea::Apply() {
    const Screen& screen = world().screen();
    const Screen::Insets& insets = screen.safeInsets();
    if (insets == applied_ && screen.width() == appliedWidth_ &&
        screen.height() == appliedHeight_) {
        return;
    }
    auto* rect = gameObject().GetComponent<RectTransform>();
    const float w = static_cast<float>(screen.width());
    const float h = static_cast<float>(screen.height());
    // Leaves before anything is recorded, so the next Update tries again, and the divisions below
    // never meet a zero size.
    if (rect == nullptr || w <= 0.0f || h <= 0.0f) {
        return;
    }
    applied_ = insets;
    appliedWidth_ = screen.width();
    appliedHeight_ = screen.height();
    // At most a third of the screen from each side: a bad report never hides the interface.
    auto share = [](float pixels, float size) {
        // 90 of 1800 pixels gives 0.05; 900 is cut to 1/3, so opposite anchors cannot cross.
        return std::clamp(pixels / size, 0.0f, 1.0f / 3.0f);
    };
    rect->SetAnchorMin({share(insets.left, w), share(insets.bottom, h)});
    rect->SetAnchorMax({1.0f - share(insets.right, w), 1.0f - share(insets.top, h)});
    // Zero offsets put the corners exactly on the anchors.
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
}

}  // namespace engine
