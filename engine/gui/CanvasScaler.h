#pragma once
// CanvasScaler: sets the scale factor of a screen-space root canvas from the screen size, so a
// layout authored at the reference resolution (750 x 1334 by default) fits every screen.
//
// ScaleWithScreenSize with MatchWidthOrHeight blends the width and height ratios in log
// space: scale = 2 ^ lerp(log2(w / refW), log2(h / refH), match), with match 0 = follow the
// width, 1 = follow the height. Expand takes the smaller ratio (all of the reference area stays
// visible), Shrink the larger. ConstantPixelSize uses a fixed factor.

#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 value);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
    // 0 = match the width, 1 = match the height (clamped to 0..1).
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float value);
    // The factor of ConstantPixelSize.
    float scaleFactor() const { return constantScale_; }
    void SetScaleFactor(float value) { constantScale_ = value > 0.0f ? value : 1.0f; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

    // The factor for a screen of `screenSize` pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Writes the factor into the canvas on the same object (the UI systems call it per frame).
    void Apply(Vector2 screenSize);

private:
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{750.0f, 1334.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
