#pragma once
// Image: draws a sprite (or a plain colour) into its rect — stretched, 9-sliced, or filled by a
// share (progress bars, radial timers).

#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteGeometry.h"
#include "engine/gui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }

    // ---- Filled images
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // Where the fill starts; see FillOrigin in SpriteGeometry.h for each method's values.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    // The share shown, 0..1 (values outside are clamped; not-a-number reads as 0).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value) { fillClockwise_ = value; }

    // ---- Simple and sliced images
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value) { fillCenter_ = value; }
    // Scales the sprite's pixels per unit (bigger = thinner slice borders).
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value) { ppuMultiplier_ = value > 0.01f ? value : 0.01f; }

    // Sprite pixels per canvas unit (the sprite's ppu over the canvas's reference ppu).
    float pixelsPerUnit() const;
    // Sizes the rect to the sprite's own size (anchors collapse to anchorMin).
    void SetNativeSize();

    void BuildMesh(Mesh2D& out) override;
    const Texture* mainTexture() const override;

private:
    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    float ppuMultiplier_ = 1.0f;
};

}  // namespace engine
