#include "engine/gfx/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/AtlasPacker.h"
#include "engine/gfx/TextLayout.h"

namespace engine {

namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 256;
constexpr int kAtlasMaxHeight = 4096;
constexpr unsigned char kOnEdge = 128;
}  // namespace

struct Font::Impl {
    std::string bytes;
    stbtt_fontinfo info{};
    float scale = 1.0f;  // font units to bake pixels
    AtlasPacker packer{kAtlasWidth, kAtlasStartHeight, 2};
    std::vector<std::uint8_t> rgba;  // scratch for one glyph
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::FromTtf(std::string bytes, std::string name) {
    std::shared_ptr<Font> font(new Font());
    Impl& impl = *font->impl_;
    impl.bytes = std::move(bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(impl.bytes.data());
    int offset = impl.bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&impl.info, data, offset)) {
        Log::Error("Font: not a TrueType font: " + name);
        return nullptr;
    }
    font->name_ = std::move(name);
    impl.scale = stbtt_ScaleForMappingEmToPixels(&impl.info, font->bakeSize_);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &lineGap);
    const float perEm = impl.scale / font->bakeSize_;
    font->ascent_ = ascent * perEm;
    font->descent_ = descent * perEm;
    font->lineGap_ = lineGap * perEm;
    if (font->ascent_ - font->descent_ <= 0.0f) {
        font->ascent_ = 0.8f;
        font->descent_ = -0.2f;
        font->lineGap_ = 0.0f;
    }
    font->atlas_ = std::make_shared<Texture>(kAtlasWidth, kAtlasStartHeight, Color(1, 1, 1, 0));
    font->atlas_->SetName("Font " + font->name_);
    return font;
}

bool Font::HasGlyph(std::uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

const Glyph& Font::GetGlyph(std::uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) {
        return it->second;
    }
    return Bake(codepoint);
}

const Glyph& Font::Bake(std::uint32_t codepoint) const {
    Impl& impl = *impl_;
    int index = stbtt_FindGlyphIndex(&impl.info, static_cast<int>(codepoint));
    if (index == 0 && codepoint != '?') {
        Glyph fallback = GetGlyph('?');
        fallback.codepoint = codepoint;
        return glyphs_[codepoint] = fallback;
    }
    Glyph glyph;
    glyph.codepoint = codepoint;
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&impl.info, index, &advance, &bearing);
    glyph.advance = advance * impl.scale;

    const int padding = static_cast<int>(sdfSpread_);
    int w = 0;
    int h = 0;
    int xoff = 0;
    int yoff = 0;
    unsigned char* sdf = nullptr;
    if (!stbtt_IsGlyphEmpty(&impl.info, index)) {
        sdf = stbtt_GetGlyphSDF(&impl.info, impl.scale, index, padding, kOnEdge,
                                kOnEdge / sdfSpread_, &w, &h, &xoff, &yoff);
    }
    if (sdf && w > 0 && h > 0) {
        int x = 0;
        int y = 0;
        while (!impl.packer.Pack(w, h, x, y)) {
            int grown = atlas_->height() * 2;
            if (grown > kAtlasMaxHeight) {
                Log::Warning("Font: glyph atlas full for " + name_);
                stbtt_FreeSDF(sdf, nullptr);
                return glyphs_[codepoint] = glyph;
            }
            atlas_->Resize(atlas_->width(), grown);
            impl.packer.GrowHeight(grown);
            ++atlasGeneration_;
            // Texture coordinates are relative to the atlas size: redo them.
            for (auto& [cp, g] : glyphs_) {
                if (g.visible) {
                    g.uv.y *= 0.5f;
                    g.uv.height *= 0.5f;
                }
            }
        }
        impl.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
        // The field goes in alpha; rows flip to the atlas's bottom-first order.
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                impl.rgba[(static_cast<size_t>(h - 1 - row) * w + col) * 4 + 3] =
                    sdf[row * w + col];
            }
        }
        atlas_->SetPixels(x, y, w, h, impl.rgba.data());
        stbtt_FreeSDF(sdf, nullptr);
        const float aw = static_cast<float>(atlas_->width());
        const float ah = static_cast<float>(atlas_->height());
        glyph.visible = true;
        glyph.quad = {static_cast<float>(xoff), static_cast<float>(-(yoff + h)),
                      static_cast<float>(w), static_cast<float>(h)};
        glyph.uv = {x / aw, y / ah, w / aw, h / ah};
    } else if (sdf) {
        stbtt_FreeSDF(sdf, nullptr);
    }
    return glyphs_[codepoint] = glyph;
}

float Font::Kerning(std::uint32_t left, std::uint32_t right, float size) const {
    if (left == 0 || right == 0) {
        return 0.0f;
    }
    int kern = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                             static_cast<int>(right));
    return kern * impl_->scale * (size / bakeSize_);
}

Vector2 Font::Measure(std::string_view utf8, float size) const {
    const float k = size / bakeSize_;
    float widest = 0.0f;
    float width = 0.0f;
    int lines = utf8.empty() ? 0 : 1;
    std::uint32_t previous = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        std::uint32_t cp = TextLayout::NextCodepoint(utf8, pos);
        if (cp == '\n') {
            widest = std::max(widest, width);
            width = 0.0f;
            previous = 0;
            ++lines;
            continue;
        }
        if (cp == '\r') {
            continue;
        }
        width += Kerning(previous, cp, size) + GetGlyph(cp).advance * k;
        previous = cp;
    }
    widest = std::max(widest, width);
    return {widest, lines * LineHeight(size)};
}

}  // namespace engine
