/*
 * Turns a sprite and the element's rect into a mesh by handing both to the SpriteGeometry routine
 * for the image's type. Sprite pixels are converted to canvas units in one place, pixelsPerUnit,
 * which native sizing and slice borders share. Without a rect no mesh is built.
 */
#include "engine/gui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Texture.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

float Image::pixelsPerUnit() const {
    const float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    const float referencePpu = c ? c->referencePixelsPerUnit() : 100.0f;
    // A sprite at 200 on a canvas at 100 gives 2, so 64 pixels span 32 units. The fallback of 1
    // keeps the divisions by this result finite.
    return referencePpu > 0.0f && spritePpu > 0.0f ? spritePpu / referencePpu : 1.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) {
        return;
    }
    const Vector2 size = sprite_->size() / pixelsPerUnit();
    // With the anchors together their span adds nothing, so sizeDelta is the whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(size);
}

const Texture* Image::mainTexture() const {
    return sprite_ && sprite_->texture() ? sprite_->texture().get() : nullptr;
}

void Image::BuildMesh(Mesh2D& out) {
    const RectTransform* rt = rectTransform();
    if (!rt) {
        return;
    }
    const Rect r = rt->rect();
    const Sprite* s = sprite_.get();
    switch (type_) {
        case Type::Simple:
            SpriteGeometry::Simple(s, r, color(), preserveAspect_, out);
            return;
        case Type::Sliced:
            SpriteGeometry::Sliced(s, r, color(), fillCenter_,
                                   1.0f / (pixelsPerUnit() * ppuMultiplier_), out);
            return;
        case Type::Filled:
            SpriteGeometry::Filled(s, r, color(), fillMethod_, fillOrigin_, fillAmount_,
                                   fillClockwise_, out);
            return;
    }
}

}  // namespace engine
