/*
 * Runs an action while its target lives, and compares actions for listener lookup.
 */
#include "engine/gui/UIAction.h"

namespace engine {

void UIAction::operator()() const {
    if (call_ && targetAlive()) {
        call_();
    }
}

bool UIAction::operator==(const UIAction& other) const {
    // A function never equals a method action: one token is null.
    if (identity_ || other.identity_) {
        return identity_ == other.identity_;
    }
    return target_ == other.target_ && type_ == other.type_ && method_ == other.method_;
}

}  // namespace engine
