/*
 * Turns a screen size into a scale factor and hands it to the root canvas on the same object.
 * ComputeScaleFactor divides by the reference resolution, which its setter keeps positive, and
 * Apply writes the result.
 */
#include "engine/gui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/gui/Canvas.h"

namespace engine {

void CanvasScaler::SetReferenceResolution(Vector2 value) {
    // One bad side replaces both, because ComputeScaleFactor divides by each side and takes the
    // logarithm of the ratios.
    if (value.x <= 0.0f || value.y <= 0.0f) {
        Log::Warning("CanvasScaler: reference resolution must be positive; keeping 750 x 1334");
        referenceResolution_ = {750.0f, 1334.0f};
        return;
    }
    referenceResolution_ = value;
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    match_ = std::clamp(value, 0.0f, 1.0f);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) {
        return constantScale_;
    }
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        return 1.0f;  // a minimised window: keep the layout sane
    }
    // On a 1500 x 1334 screen with the default reference the ratios are 2 and 1: Expand gives 1,
    // Shrink gives 2, and a match of 0.5 gives 2 ^ 0.5, about 1.41.
    const float widthRatio = screenSize.x / referenceResolution_.x;
    const float heightRatio = screenSize.y / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending the logarithms keeps the factor symmetric: doubling the width and halving the
    // height at match 0.5 leaves the scale at 1.
    const float logWidth = std::log2(widthRatio);
    const float logHeight = std::log2(heightRatio);
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

void CanvasScaler::Apply(Vector2 screenSize) {
    Canvas* canvas = GetComponent<Canvas>();
    // Nested and world-space canvases keep the factor they have.
    if (!canvas || !canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace) {
        return;
    }
    canvas->SetScaleFactor(ComputeScaleFactor(screenSize));
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
}

}  // namespace engine
