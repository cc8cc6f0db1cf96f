#pragma once
// Font: a TrueType or OpenType font whose glyphs are baked on demand as signed distance
// fields into one atlas texture, so text stays sharp at every size and scale. Fonts are read
// with FreeType, which is made for untrusted files: a damaged font never reads outside its
// bytes.
//
// Load with Resources::Load<Font>("Fonts/OpenSans-Regular"). Sizes are in pixels (the height
// of one em). All metrics scale linearly from the bake size.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math/Vector2.h"
#include "engine/gfx/Rect.h"
#include "engine/gfx/Texture.h"

namespace engine {

class AtlasPacker;

// One glyph at the bake size; the quad and advance scale by size / bakeSize().
struct Glyph {
    std::uint32_t codepoint = 0;
    float advance = 0.0f;  // pen advance in pixels at the bake size
    Rect quad;             // the glyph's quad relative to the pen on the baseline (+y up)
    Rect uv;               // the quad's texture coordinates in the atlas
    bool visible = false;  // false for spaces and glyphs without outline
};

class Font {
public:
    // Null (after logging) when the bytes are not a readable scalable font. Damaged glyph
    // data later draws as empty glyphs; it never reads outside the file.
    static std::shared_ptr<Font> FromTtf(std::string bytes, std::string name);
    ~Font();

    const std::string& name() const { return name_; }

    // ---- Metrics at `size` pixels per em
    float Ascent(float size) const { return ascent_ * size; }
    float Descent(float size) const { return descent_ * size; }  // negative: below baseline
    float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }
    // Extent of the text on one line per '\n' (width of the widest line, height of the lines).
    Vector2 Measure(std::string_view utf8, float size) const;
    float Kerning(std::uint32_t left, std::uint32_t right, float size) const;

    // The glyph for a code point, baked into the atlas the first time it is asked for; a
    // code point the font lacks yields the glyph of '?'.
    const Glyph& GetGlyph(std::uint32_t codepoint) const;
    bool HasGlyph(std::uint32_t codepoint) const;

    // ---- Atlas (grows as glyphs are baked; its version changes with it)
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    // Changes whenever the atlas is resized: texture coordinates of glyphs laid out before
    // are stale then (cached layouts compare it and lay out again).
    std::uint32_t atlasGeneration() const { return atlasGeneration_; }
    // Em size in pixels the glyphs are baked at.
    float bakeSize() const { return bakeSize_; }
    // Distance in atlas pixels over which the field falls from inside to outside; shaders
    // turn it into an anti-aliased edge, outlines and soft shadows.
    float sdfSpread() const { return sdfSpread_; }

private:
    Font();
    const Glyph& Bake(std::uint32_t codepoint) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
    float ascent_ = 0.8f;  // per em
    float descent_ = -0.2f;
    float lineGap_ = 0.0f;
    float bakeSize_ = 48.0f;
    float sdfSpread_ = 6.0f;
    std::shared_ptr<Texture> atlas_;
    mutable std::uint32_t atlasGeneration_ = 1;
    mutable std::unordered_map<std::uint32_t, Glyph> glyphs_;
};

}  // namespace engine
