#pragma once
// TextLayout: places the glyphs of a UTF-8 text inside a rectangle — alignment, word
// wrapping, line spacing, vertical truncation and best fit. Used by UI texts and world labels.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/Rect.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    float fontSize = 32.0f;  // pixels per em
    TextAnchor alignment = TextAnchor::UpperLeft;
    Vector2 extents{0, 0};  // the rectangle's size; 0 width = never wrap, 0 height = no limit
    bool wrap = true;       // break lines at spaces (or inside a word longer than a line)
    bool truncate = false;  // drop lines that fall below the rectangle
    float lineSpacing = 1.0f;
    // Best fit: shrink the size (down to minSize) until the text fits the rectangle.
    bool bestFit = false;
    float minSize = 10.0f;
};

// One glyph's quad in pixels relative to the rectangle's bottom-left corner.
struct GlyphQuad {
    Rect position;
    Rect uv;
    int line = 0;
};

// One laid-out line: its bytes in the text and its width in pixels.
struct TextLine {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    float width = 0.0f;
    float baseline = 0.0f;  // y of the baseline, relative to the rectangle's bottom
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    Rect bounds;  // what the glyphs cover, relative to the rectangle's bottom-left
    int lineCount = 0;
    float fontSize = 0.0f;         // the size used (best fit may shrink it)
    float preferredWidth = 0.0f;   // the widest line before wrapping
    float preferredHeight = 0.0f;  // the height of all lines after wrapping
};

class TextLayout {
public:
    // Lays out `utf8` (invalid bytes show as U+FFFD/'?'); `out` is cleared first and its
    // storage reused, so a steady-state relayout allocates nothing.
    static void Build(const Font& font, std::string_view utf8, const TextSettings& settings,
                      TextLayoutResult& out);
    // Decodes one UTF-8 code point at `pos` and advances it; malformed input yields 0xFFFD.
    static std::uint32_t NextCodepoint(std::string_view utf8, size_t& pos);

private:
    static void BuildOnce(const Font& font, std::string_view utf8, const TextSettings& settings,
                          TextLayoutResult& out);
};

}  // namespace engine
