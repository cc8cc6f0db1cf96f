/*
 * Shows a whole number that either jumps to its new target or is counted there by Update.
 */
#include "game/scene/AnimText.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/Text.h"
#include "game/framework/ToolMgr.h"

void AnimText::SetTarget(int value) {
    // With a limit of 3, a change of 3 shows at once and a change of 4 counts.
    if (std::abs(curValue - value) > skipNumLimit && !skipAnim) {
        curAnimTime = 0.0f;
        targetValue = value;
        // Starting from the value on show lets a new target interrupt a running count without a
        // jump.
        lastValue = curValue;
        return;
    }
    skipAnim = false;
    // Marks the count as finished, so Update returns early.
    curAnimTime = animTime;
    targetValue = value;
    curValue = value;
    lastValue = value;
    Write();
}

void AnimText::Update() {
    if (curAnimTime >= animTime) {
        return;
    }
    curAnimTime += world().time().deltaTime();
    // The last step takes the target itself, so the count ends exactly on it.
    curValue = curAnimTime >= animTime
                   ? targetValue
                   : ToolMgr::Lerp(lastValue, targetValue,
                                   animTime > 0.0f ? curAnimTime / animTime : 1.0f);
    Write();
}

void AnimText::Write() {
    if (auto* text = gameObject().GetComponent<engine::Text>()) {
        text->SetText(headStr + std::to_string(curValue));
    }
}
