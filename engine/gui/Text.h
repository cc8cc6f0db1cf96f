#pragma once
// Text: a UI label — a UTF-8 string laid out in its rect with the graphics layer's font and
// text layout (alignment, wrapping, truncation, best fit), with an optional outline (drawn by
// the distance-field text material) and drop shadow.

#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/Font.h"
#include "engine/gfx/TextLayout.h"
#include "engine/gui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    const std::string& text() const { return text_; }
    void SetText(std::string_view value);
    // The font; null = the default font (SetDefaultFont).
    const std::shared_ptr<const Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<const Font> font);
    // Pixels per em in canvas units.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor value);
    HorizontalOverflow horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalOverflow value);
    VerticalOverflow verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalOverflow value);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float value);
    // Best fit shrinks the size between the two bounds until the text fits.
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value);
    int resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int value);
    int resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int value);

    // ---- Effects
    // Outline width as a share of the font's distance-field spread (0 = none, up to 0.9).
    float outlineWidth() const { return outlineWidth_; }
    Color outlineColor() const { return outlineColor_; }
    void SetOutline(float width, Color color);
    bool shadow() const { return shadow_; }
    Color shadowColor() const { return shadowColor_; }
    // Offset of the shadow in canvas units (+x right, +y up).
    Vector2 shadowOffset() const { return shadowOffset_; }
    void SetShadow(bool enabled, Color color = {0, 0, 0, 0.5f}, Vector2 offset = {1, -1});

    // ---- Measuring
    // The width of the text on one line per '\n', and its height wrapped to the rect width.
    float preferredWidth();
    float preferredHeight();
    // The last layout (placed in the current rect).
    const TextLayoutResult& layout();
    // The font in use (own or default); null when there is none.
    const Font* activeFont() const;

    // The font texts without one of their own use.
    static void SetDefaultFont(std::shared_ptr<const Font> font);
    static const std::shared_ptr<const Font>& defaultFont();

    void BuildMesh(Mesh2D& out) override;
    const Texture* mainTexture() const override;
    Material2D material() const override;

private:
    TextSettings Settings(Vector2 extents) const;
    void Relayout();
    // The text or a setting its size depends on changed.
    void LayoutChanged();

    std::string text_;
    std::shared_ptr<const Font> font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;
    float lineSpacing_ = 1.0f;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    float outlineWidth_ = 0.0f;
    Color outlineColor_ = Color::black();
    bool shadow_ = false;
    Color shadowColor_{0, 0, 0, 0.5f};
    Vector2 shadowOffset_{1, -1};

    // Layout cache: rebuilt when the settings, the rect size or the font atlas size change.
    TextLayoutResult layout_;
    bool dirty_ = true;
    Vector2 layoutSize_;
    const Font* layoutFont_ = nullptr;
    int atlasWidth_ = 0;
    int atlasHeight_ = 0;
    // Scratch of preferredHeight (a size fitter asks every frame): its storage is reused.
    TextLayoutResult measured_;
};

}  // namespace engine
