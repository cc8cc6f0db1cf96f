/*
 * Keeps listeners in order without equal entries, so removal erases at most one.
 */
#include "engine/gui/UIEvent.h"

#include <algorithm>

namespace engine {

bool UIEvent::AddListener(UIAction action) {
    if (!action.valid() ||
        std::find(listeners_.begin(), listeners_.end(), action) != listeners_.end()) {
        return false;
    }
    listeners_.push_back(std::move(action));
    return true;
}

bool UIEvent::RemoveListener(const UIAction& action) {
    auto it = std::find(listeners_.begin(), listeners_.end(), action);
    if (it == listeners_.end()) {
        return false;
    }
    listeners_.erase(it);
    return true;
}

void UIEvent::Invoke() const {
    // A listener removed during the run is still called if its target lives; one added waits for
    // the next Invoke.
    const std::vector<UIAction> snapshot = listeners_;
    for (const UIAction& action : snapshot) {
        action();
    }
}

}  // namespace engine
