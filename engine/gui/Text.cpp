/*
 * Stores a label's text and style, and turns them into glyph quads only when something asks for
 * them. Setters that affect the layout mark it dirty; drawing goes through BuildMesh, where
 * Relayout rebuilds the cached quads if the flag, rect size, font or atlas size differs. Preferred
 * sizes are measured apart from that cache, so asking for them leaves the drawn layout alone.
 * Colours, outline and shadow are applied on top of the finished quads.
 */
#include "engine/gui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LayoutEpoch.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/UiRole.h"

namespace engine {
namespace {

std::shared_ptr<const Font>& DefaultFontSlot() {
    static std::shared_ptr<const Font> font;
    return font;
}

// A fitter on the same object, found by its role bit: labels change text every second, and a
// typed lookup casts every component of the object each time.
bool HasFitter(const GameObject& object) {
    // A disabled fitter counts too, since only the role bit is read.
    for (size_t i = 1; i < object.componentCount(); ++i) {
        if ((object.componentAt(i).uiRoles() & kUiContentSizeFitter) != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Text::SetDefaultFont(std::shared_ptr<const Font> font) {
    // Labels are not told: Relayout sees that the font pointer differs from layoutFont_ and lays
    // out again.
    DefaultFontSlot() = std::move(font);
}

const std::shared_ptr<const Font>& Text::defaultFont() {
    return DefaultFontSlot();
}

const Font* Text::activeFont() const {
    return font_ ? font_.get() : DefaultFontSlot().get();
}

void Text::LayoutChanged() {
    dirty_ = true;
    if (HasFitter(gameObject())) {
        LayoutEpoch::Touch();  // the fitter measures this text
    }
}

void Text::SetText(std::string_view value) {
    // Setting the same string again keeps the cached layout and leaves the epoch alone.
    if (text_ != value) {
        text_.assign(value);
        LayoutChanged();
    }
}

void Text::SetFont(std::shared_ptr<const Font> font) {
    font_ = std::move(font);
    LayoutChanged();
}

void Text::SetFontSize(int size) {
    fontSize_ = std::max(size, 0);
    LayoutChanged();
}

void Text::SetAlignment(TextAnchor value) {
    alignment_ = value;
    LayoutChanged();
}

void Text::SetHorizontalOverflow(HorizontalOverflow value) {
    horizontalOverflow_ = value;
    LayoutChanged();
}

void Text::SetVerticalOverflow(VerticalOverflow value) {
    verticalOverflow_ = value;
    LayoutChanged();
}

void Text::SetLineSpacing(float value) {
    lineSpacing_ = value;
    LayoutChanged();
}

void Text::SetResizeTextForBestFit(bool value) {
    bestFit_ = value;
    LayoutChanged();
}

void Text::SetResizeTextMinSize(int value) {
    minSize_ = std::max(value, 0);
    LayoutChanged();
}

void Text::SetResizeTextMaxSize(int value) {
    maxSize_ = std::max(value, 0);
    LayoutChanged();
}

// Neither the outline nor the shadow moves a glyph, so the layout stays valid; material() and
// BuildMesh read these values when called.
void Text::SetOutline(float width, Color color) {
    outlineWidth_ = std::clamp(width, 0.0f, 0.9f);
    outlineColor_ = color;
}

void Text::SetShadow(bool enabled, Color color, Vector2 offset) {
    shadow_ = enabled;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

TextSettings Text::Settings(Vector2 extents) const {
    TextSettings s;
    // Best fit starts from the upper bound and ignores fontSize_: with the defaults, 40 goes in
    // with a minimum of 10, not 14.
    s.fontSize = static_cast<float>(bestFit_ ? maxSize_ : fontSize_);
    s.alignment = alignment_;
    s.extents = extents;
    s.wrap = horizontalOverflow_ == HorizontalOverflow::Wrap;
    s.truncate = verticalOverflow_ == VerticalOverflow::Truncate;
    s.lineSpacing = lineSpacing_;
    s.bestFit = bestFit_;
    s.minSize = static_cast<float>(minSize_);
    return s;
}

void Text::Relayout() {
    const Font* f = activeFont();
    const RectTransform* rt = rectTransform();
    const Vector2 size = rt ? rt->rect().size() : Vector2{};
    const int aw = f && f->atlas() ? f->atlas()->width() : 0;
    const int ah = f && f->atlas() ? f->atlas()->height() : 0;
    // The atlas size is part of the key because the cached quads hold texture coordinates. If
    // another label grows the atlas from 512 to 1024 wide, this one is rebuilt although its own
    // settings are unchanged.
    if (!dirty_ && size == layoutSize_ && f == layoutFont_ && aw == atlasWidth_ &&
        ah == atlasHeight_) {
        return;
    }
    // Emptied before the font check, so a label that lost its font draws nothing instead of its
    // old quads.
    layout_.quads.clear();
    layout_.lines.clear();
    layout_.lineCount = 0;
    layout_.bounds = {};
    if (f) {
        TextLayout::Build(*f, text_, Settings(size), layout_);
    }
    // Building may bake glyphs and grow the atlas; key the cache on the size after that.
    dirty_ = false;
    layoutSize_ = size;
    layoutFont_ = f;
    atlasWidth_ = f && f->atlas() ? f->atlas()->width() : 0;
    atlasHeight_ = f && f->atlas() ? f->atlas()->height() : 0;
}

const TextLayoutResult& Text::layout() {
    Relayout();
    return layout_;
}

float Text::preferredWidth() {
    const Font* f = activeFont();
    if (!f || text_.empty()) {
        return 0.0f;
    }
    // Uses fontSize_ even when best fit is on, as preferredHeight does.
    return f->Measure(text_, static_cast<float>(fontSize_)).x;
}

float Text::preferredHeight() {
    const Font* f = activeFont();
    if (!f || text_.empty()) {
        return 0.0f;
    }
    const RectTransform* rt = rectTransform();
    // Only the width limits this measurement. The height passed is 0, so best fit and truncation
    // are turned off below, or they would shrink or cut the text to fit it. Settings may also have
    // put maxSize_ in fontSize, hence the reset.
    TextSettings s = Settings({rt ? rt->rect().width : 0.0f, 0.0f});
    s.bestFit = false;
    s.fontSize = static_cast<float>(fontSize_);
    s.truncate = false;
    TextLayout::Build(*f, text_, s, measured_);
    return measured_.preferredHeight;
}

void Text::BuildMesh(Mesh2D& out) {
    Relayout();
    const RectTransform* rt = rectTransform();
    if (!rt || layout_.quads.empty()) {
        return;
    }
    // Quads are placed relative to the rect's min corner. With min x at -50, a quad starting at 5
    // lands at -45, and its shadow at -44 with the default offset.
    const Vector2 origin = rt->rect().min();
    auto emit = [&](Vector2 offset, Color c) {
        for (const GlyphQuad& q : layout_.quads) {
            const Rect& p = q.position;
            const Rect& uv = q.uv;
            const Vector2 o = origin + offset;
            out.AddQuad({{o.x + p.xMin(), o.y + p.yMin()}, {uv.xMin(), uv.yMin()}, c},
                        {{o.x + p.xMax(), o.y + p.yMin()}, {uv.xMax(), uv.yMin()}, c},
                        {{o.x + p.xMax(), o.y + p.yMax()}, {uv.xMax(), uv.yMax()}, c},
                        {{o.x + p.xMin(), o.y + p.yMax()}, {uv.xMin(), uv.yMax()}, c});
        }
    };
    // The shadow goes into the mesh first so the text is drawn over it. Its alpha is scaled by the
    // label's, so a fading label takes its shadow along: 0.5 at label alpha 0.4 gives 0.2.
    if (shadow_) {
        Color c = shadowColor_;
        c.a *= color().a;
        emit(shadowOffset_, c);
    }
    emit({0, 0}, color());
}

const Texture* Text::mainTexture() const {
    const Font* f = activeFont();
    return f && f->atlas() ? f->atlas().get() : nullptr;
}

Material2D Text::material() const {
    return Material2D::Text(outlineWidth_, outlineColor_);
}

}  // namespace engine
