#pragma once
// Sprite: a named rectangle of a texture (usually a packed atlas), with a 9-slice border,
// a pivot and its pixels-per-unit. Loaded with Resources::Load<Sprite>("Atlas/UI/coin").

#include <memory>
#include <string>

#include "engine/core/math/Vector2.h"
#include "engine/gfx/Rect.h"
#include "engine/gfx/Texture.h"

namespace engine {

// Widths of the 9-slice border in sprite pixels; zero everywhere means "not sliced".
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    Sprite() = default;
    Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Null only for a default-constructed sprite; drawing code then uses Texture::White().
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    // The sprite's pixels inside the texture (origin at the texture's bottom-left).
    const Rect& rect() const { return rect_; }
    void SetRect(Rect rect) { rect_ = rect; }
    // The natural size in pixels (the rect's size).
    Vector2 size() const { return rect_.size(); }
    const SpriteBorder& border() const { return border_; }
    void SetBorder(SpriteBorder border) { border_ = border; }
    // Normalised pivot inside the rect: (0.5, 0.5) is the centre.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }

    // The rect as texture coordinates in [0, 1] (the whole texture when there is none).
    Rect uvRect() const;

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    SpriteBorder border_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
