/*
 * Turns a UTF-8 text into positioned glyph quads: it splits the text into lines of byte ranges,
 * shrinks the size if best fit asks for it, then walks each line again to place its glyphs.
 * Splitting and placing use the same decoding, kerning and advances, so a line's measured width
 * matches where its glyphs land. Glyph metrics are scaled from the font's bake size. Looking up
 * glyphs can change the font's atlas, which is why Build may run the whole layout twice.
 */
#include "engine/gfx/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool IsSpace(std::uint32_t cp) {
    return cp == ' ' || cp == '\t';
}

// Breaks the text into lines no wider than maxWidth (when > 0); fills out.lines.
void BreakLines(const Font& font, std::string_view text, float size, float maxWidth,
                TextLayoutResult& out) {
    // Starts over on each call, so best fit can try several sizes on the same storage. An empty
    // text gives no line, while a text ending in a newline gives an empty last one.
    out.lines.clear();
    const float k = size / font.bakeSize();
    TextLine line;
    float width = 0.0f;
    // The last space on this line: where it starts and the line's width before it.
    std::uint32_t breakAt = 0;
    float widthAtBreak = 0.0f;
    bool haveBreak = false;
    std::uint32_t previous = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const auto start = static_cast<std::uint32_t>(pos);
        std::uint32_t cp = TextLayout::NextCodepoint(text, pos);
        if (cp == '\n') {
            line.end = start;
            line.width = width;
            out.lines.push_back(line);
            line = {};
            line.begin = static_cast<std::uint32_t>(pos);
            width = 0.0f;
            haveBreak = false;
            previous = 0;
            continue;
        }
        if (cp == '\r') {
            continue;
        }
        if (IsSpace(cp)) {
            cp = ' ';
        }
        float advance = font.Kerning(previous, cp, size) + font.GetGlyph(cp).advance * k;
        // Spaces never overflow; they hang past the edge. The last condition stops an overwide
        // glyph that opens a line from leaving an empty line before it.
        if (maxWidth > 0.0f && !IsSpace(cp) && width + advance > maxWidth + 0.01f &&
            start > line.begin) {
            if (haveBreak) {
                // Wrap at the last space; the space itself is dropped.
                line.end = breakAt;
                line.width = widthAtBreak;
                out.lines.push_back(line);
                // Reading resumes just after the space, so letters already measured are measured
                // again on the new line. With glyphs 10 wide and maxWidth 50, "abc defg" overflows
                // at e, ends the first line at byte 3 with width 30 and goes back to d.
                size_t after = breakAt;
                TextLayout::NextCodepoint(text, after);
                line = {};
                line.begin = static_cast<std::uint32_t>(after);
                pos = after;
                width = 0.0f;
                haveBreak = false;
                previous = 0;
                continue;
            }
            // A word longer than the line breaks where it overflows.
            line.end = start;
            line.width = width;
            out.lines.push_back(line);
            line = {};
            line.begin = start;
            width = 0.0f;
            previous = 0;
            // The glyph now opens a line, so its kerning with the one before no longer counts.
            advance = font.GetGlyph(cp).advance * k;
        }
        if (IsSpace(cp) && maxWidth > 0.0f) {
            breakAt = start;
            widthAtBreak = width;
            haveBreak = true;
        }
        width += advance;
        previous = cp;
    }
    line.end = static_cast<std::uint32_t>(text.size());
    line.width = width;
    if (!text.empty()) {
        out.lines.push_back(line);
    }
}

float PreferredWidth(const Font& font, std::string_view text, float size) {
    return font.Measure(text, size).x;
}

}  // namespace

// Needs pos < s.size(). Malformed input still moves pos by at least one byte, so loops over a text
// end. The bytes C3 A9 give 3, then 3 * 64 + 41 = 233, which is U+00E9.
std::uint32_t TextLayout::NextCodepoint(std::string_view s, size_t& pos) {
    const auto c0 = static_cast<unsigned char>(s[pos]);
    if (c0 < 0x80) {
        ++pos;
        return c0;
    }
    int extra = 0;
    std::uint32_t cp = 0;
    if ((c0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = c0 & 0x1F;
    } else if ((c0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = c0 & 0x0F;
    } else if ((c0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = c0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + extra >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(s[pos + i]);
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates are malformed.
    static constexpr std::uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // Moves past the whole sequence before the range check, so an overlong form or surrogate
    // yields a single 0xFFFD.
    pos += extra + 1;
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0xFFFD;
    }
    return cp;
}

void TextLayout::Build(const Font& font, std::string_view text, const TextSettings& settings,
                       TextLayoutResult& out) {
    const std::uint32_t generation = font.atlasGeneration();
    BuildOnce(font, text, settings, out);
    if (font.atlasGeneration() != generation) {
        // The atlas grew while glyphs were baked: earlier quads hold stale coordinates.
        BuildOnce(font, text, settings, out);
    }
}

void TextLayout::BuildOnce(const Font& font, std::string_view text, const TextSettings& settings,
                           TextLayoutResult& out) {
    out.quads.clear();
    out.lines.clear();
    out.bounds = {};
    out.lineCount = 0;
    float size = std::max(1.0f, settings.fontSize);
    const float maxWidth = settings.wrap ? settings.extents.x : 0.0f;
    auto lineStep = [&](float s) { return font.LineHeight(s) * settings.lineSpacing; };

    BreakLines(font, text, size, maxWidth, out);
    if (settings.bestFit && settings.extents.y > 0.0f) {
        // Keeps the lower bound between 1 and the wanted size, as a larger minimum would turn
        // shrinking into growing.
        const float minSize = std::clamp(settings.minSize, 1.0f, size);
        auto fits = [&](float s) {
            // Leaves out.lines broken for the size tried last, so the size finally chosen needs
            // its own BreakLines below.
            BreakLines(font, text, s, maxWidth, out);
            bool wide = false;
            for (const TextLine& l : out.lines) {
                wide = wide || (settings.extents.x > 0 && l.width > settings.extents.x + 0.01f);
            }
            return !wide && out.lines.size() * lineStep(s) <= settings.extents.y + 0.01f;
        };
        if (!fits(size)) {
            // Largest whole size that fits, by bisection.
            float lo = minSize;
            float hi = size;
            // The lower end starts untested, so minSize is used even when nothing fits. From 10 to
            // 32 with sizes up to 20.5 fitting, the tries are 21, 15.5, 18.25, 19.625, 20.3125 and
            // 20.65625, leaving 20.3125, rounded down to 20.
            for (int i = 0; i < 8 && hi - lo > 0.5f; ++i) {
                float mid = (lo + hi) * 0.5f;
                (fits(mid) ? lo : hi) = mid;
            }
            size = std::floor(lo);
            // Rounding down could fall below a fractional minimum such as 10.5.
            size = std::max(size, minSize);
            BreakLines(font, text, size, maxWidth, out);
        }
    }
    out.fontSize = size;
    out.preferredWidth = PreferredWidth(font, text, size);

    const float step = lineStep(size);
    const float total = static_cast<float>(out.lines.size()) * step;
    out.preferredHeight = total;
    // Top edge of the block of lines: in a height of 100, lines totalling 40 put it at 100, 70 or
    // 40 for upper, middle and lower.
    float top = settings.extents.y;
    switch (settings.alignment) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            top = (settings.extents.y + total) * 0.5f;
            break;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            top = total;
            break;
        default:
            break;
    }
    // Relies on TextAnchor listing left, centre and right in that order within each row.
    const int column = static_cast<int>(settings.alignment) % 3;  // 0 left, 1 centre, 2 right
    const float k = size / font.bakeSize();
    // Half the line gap above the first line keeps single lines centred.
    const float firstBaseline =
        top - (step - (font.Ascent(size) - font.Descent(size))) * 0.5f - font.Ascent(size);
    bool haveBounds = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    int kept = 0;
    for (size_t li = 0; li < out.lines.size(); ++li) {
        TextLine& line = out.lines[li];
        line.baseline = firstBaseline - static_cast<float>(li) * step;
        // The first line stays even when it is too tall. Baselines step downwards, so the first
        // later line that sinks below the bottom ends the layout.
        if (settings.truncate && settings.extents.y > 0.0f && li > 0 &&
            line.baseline + font.Descent(size) < -0.5f) {
            break;
        }
        ++kept;
        // With zero width, centred text straddles x = 0 and right-aligned text ends there.
        float x = column == 0   ? 0.0f
                  : column == 1 ? (settings.extents.x - line.width) * 0.5f
                                : settings.extents.x - line.width;
        std::uint32_t previous = 0;
        size_t pos = line.begin;
        while (pos < line.end) {
            std::uint32_t cp = NextCodepoint(text, pos);
            if (cp == '\r' || cp == '\n') {
                continue;
            }
            if (IsSpace(cp)) {
                cp = ' ';
            }
            x += font.Kerning(previous, cp, size);
            const Glyph& g = font.GetGlyph(cp);
            if (g.visible) {
                Rect r{x + g.quad.x * k, line.baseline + g.quad.y * k, g.quad.width * k,
                       g.quad.height * k};
                out.quads.push_back({r, g.uv, static_cast<int>(li)});
                if (!haveBounds) {
                    minX = r.xMin(), minY = r.yMin(), maxX = r.xMax(), maxY = r.yMax();
                    haveBounds = true;
                } else {
                    minX = std::min(minX, r.xMin());
                    minY = std::min(minY, r.yMin());
                    maxX = std::max(maxX, r.xMax());
                    maxY = std::max(maxY, r.yMax());
                }
            }
            x += g.advance * k;
            previous = cp;
        }
    }
    // Removes the lines cut by truncation, though preferredHeight still counts them. Without a
    // visible glyph the bounds are zero.
    out.lines.resize(static_cast<size_t>(kept));
    out.lineCount = kept;
    out.bounds = Rect::MinMax(minX, minY, maxX, maxY);
}

}  // namespace engine
