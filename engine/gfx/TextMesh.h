#pragma once
// TextMesh: text floating in the world (earnings labels, signs). It lies in the object's XY
// plane, readable from a camera looking along +Z, or always facing the camera (billboard).
// One em is fontSize * characterSize / 10 units tall (size 10, character size 1: one unit).

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/gfx/ComponentList.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/TextLayout.h"

namespace engine {

class TextMesh : public Component, public ComponentList<TextMesh> {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The font (default: the engine's default font, loaded on first use).
    const std::shared_ptr<const Font>& font() const;
    void SetFont(std::shared_ptr<const Font> font);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size) { characterSize_ = size; }
    // Where the object's origin sits on the text block.
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor);
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float outlineWidth() const { return outlineWidth_; }
    Color outlineColor() const { return outlineColor_; }
    void SetOutline(float width, Color color) {
        outlineWidth_ = width;
        outlineColor_ = color;
    }
    bool billboard() const { return billboard_; }
    void SetBillboard(bool value) { billboard_ = value; }

    // World units per layout pixel.
    float unitsPerPixel() const { return characterSize_ / 10.0f; }
    // The glyphs in layout pixels around the origin (relaid out when anything changed).
    const TextLayoutResult& layout() const;

    // The font used when none is set ("Fonts/OpenSans-Regular").
    static std::shared_ptr<const Font> DefaultFont();

protected:
    void OnEnable() override { Join(); }
    void OnDisable() override { Leave(); }

private:
    std::string text_;
    mutable std::shared_ptr<const Font> font_;
    float fontSize_ = 10.0f;
    float characterSize_ = 1.0f;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    Color color_ = Color::white();
    float outlineWidth_ = 0.0f;
    Color outlineColor_ = Color::black();
    bool billboard_ = false;
    mutable TextLayoutResult layout_;
    mutable bool dirty_ = true;
    mutable std::uint32_t layoutGeneration_ = 0;
};

}  // namespace engine
