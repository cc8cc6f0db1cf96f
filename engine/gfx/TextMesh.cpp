/*
 * Holds a text with its font, size and anchor and lays it out on demand: setters only mark it
 * dirty, and layout() rebuilds when it is dirty or the font's atlas generation has moved on.
 */
#include "engine/gfx/TextMesh.h"

#include "engine/data/Resources.h"

namespace engine {

void TextMesh::SetText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        dirty_ = true;
    }
}

const std::shared_ptr<const Font>& TextMesh::font() const {
    if (!font_) {
        font_ = DefaultFont();
        dirty_ = true;
    }
    return font_;
}

void TextMesh::SetFont(std::shared_ptr<const Font> font) {
    font_ = std::move(font);
    dirty_ = true;
}

void TextMesh::SetFontSize(float size) {
    fontSize_ = size > 0.1f ? size : 0.1f;
    dirty_ = true;
}

void TextMesh::SetAnchor(TextAnchor anchor) {
    anchor_ = anchor;
    dirty_ = true;
}

const TextLayoutResult& TextMesh::layout() const {
    // Must come before the dirty check, because falling back to the default font sets dirty_.
    const auto& f = font();
    if (!f) {
        layout_ = {};
        return layout_;
    }
    if (dirty_ || layoutGeneration_ != f->atlasGeneration()) {
        TextSettings settings;
        settings.fontSize = fontSize_;
        settings.alignment = anchor_;
        // Extents stay zero, so the anchor places the text around the origin: MiddleCenter centres
        // its lines on (0, 0).
        settings.wrap = false;
        TextLayout::Build(*f, text_, settings, layout_);
        // Generation after the build: baking new glyphs may itself have grown the atlas.
        layoutGeneration_ = f->atlasGeneration();
        dirty_ = false;
    }
    return layout_;
}

std::shared_ptr<const Font> TextMesh::DefaultFont() {
    return Resources::Load<Font>("Fonts/OpenSans-Regular");
}

}  // namespace engine
