#include "engine/gfx/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/AtlasPacker.h"
#include "engine/gfx/TextLayout.h"

namespace engine {

namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 256;
constexpr int kAtlasMaxHeight = 4096;
// A glyph whose outline reaches further than this many ems from the pen is damaged data (or
// a font made to exhaust memory): it is drawn as an empty glyph instead of a huge field.
constexpr float kMaxGlyphEms = 4.0f;
// Font files are read whole into memory; anything larger is not one of ours.
constexpr size_t kMaxFontBytes = 64u << 20;
}  // namespace

struct Font::Impl {
    std::string bytes;  // FreeType reads the face from here for the font's whole life
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    float scale = 1.0f;  // font units to bake pixels
    AtlasPacker packer{kAtlasWidth, kAtlasStartHeight, 2};
    std::vector<std::uint8_t> rgba;  // scratch for one glyph

    ~Impl() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }

    // The glyph's outline loaded into the face's slot at the bake size, unhinted (hinting
    // runs the font's own byte code, which a damaged file can make loop).
    bool LoadOutline(FT_UInt index) const {
        return FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0;
    }

    // A damaged file can open as a face whose character map or outlines are gone (zeroed
    // tables): every text would show blank, so such a font counts as unreadable.
    bool DrawsLetters() const {
        for (FT_ULong c : {FT_ULong{'A'}, FT_ULong{'0'}}) {
            const FT_UInt index = FT_Get_Char_Index(face, c);
            if (index == 0 || !LoadOutline(index) ||
                face->glyph->format != FT_GLYPH_FORMAT_OUTLINE ||
                face->glyph->outline.n_points == 0) {
                return false;
            }
        }
        return true;
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::FromTtf(std::string bytes, std::string name) {
    std::shared_ptr<Font> font(new Font());
    Impl& impl = *font->impl_;
    if (bytes.size() < 12 || bytes.size() > kMaxFontBytes) {
        Log::Error("Font: not a TrueType font: " + name);
        return nullptr;
    }
    impl.bytes = std::move(bytes);
    if (FT_Init_FreeType(&impl.library) != 0) {
        impl.library = nullptr;
        Log::Error("Font: the font library cannot start: " + name);
        return nullptr;
    }
    // The field falls from the edge to nothing over sdfSpread_ pixels on either side.
    FT_Int spread = static_cast<FT_Int>(font->sdfSpread_);
    FT_Property_Set(impl.library, "sdf", "spread", &spread);
    FT_Property_Set(impl.library, "bsdf", "spread", &spread);
    const auto* data = reinterpret_cast<const FT_Byte*>(impl.bytes.data());
    if (FT_New_Memory_Face(impl.library, data, static_cast<FT_Long>(impl.bytes.size()), 0,
                           &impl.face) != 0) {
        impl.face = nullptr;
        Log::Error("Font: not a TrueType font: " + name);
        return nullptr;
    }
    FT_Face face = impl.face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font->bakeSize_)) != 0) {
        Log::Error("Font: not a scalable font: " + name);
        return nullptr;
    }
    if (!impl.DrawsLetters()) {
        Log::Error("Font: draws no letters: " + name);
        return nullptr;
    }
    font->name_ = std::move(name);
    impl.scale = font->bakeSize_ / static_cast<float>(face->units_per_EM);
    const float perEm = 1.0f / static_cast<float>(face->units_per_EM);
    font->ascent_ = face->ascender * perEm;
    font->descent_ = face->descender * perEm;
    font->lineGap_ = (face->height - face->ascender + face->descender) * perEm;
    const bool sane = font->ascent_ - font->descent_ > 0.0f &&
                      font->ascent_ - font->descent_ < 4.0f && font->lineGap_ >= 0.0f &&
                      font->lineGap_ < 4.0f;
    if (!sane) {
        Log::Warning("Font: unusable line metrics, using defaults: " + font->name_);
        font->ascent_ = 0.8f;
        font->descent_ = -0.2f;
        font->lineGap_ = 0.0f;
    }
    font->atlas_ = std::make_shared<Texture>(kAtlasWidth, kAtlasStartHeight, Color(1, 1, 1, 0));
    font->atlas_->SetName("Font " + font->name_);
    return font;
}

bool Font::HasGlyph(std::uint32_t codepoint) const {
    return FT_Get_Char_Index(impl_->face, codepoint) != 0;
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
    const FT_UInt index = FT_Get_Char_Index(impl.face, codepoint);
    if (index == 0 && codepoint != '?') {
        Glyph fallback = GetGlyph('?');
        fallback.codepoint = codepoint;
        return glyphs_[codepoint] = fallback;
    }
    Glyph glyph;
    glyph.codepoint = codepoint;
    if (!impl.LoadOutline(index)) {
        return glyphs_[codepoint] = glyph;  // unreadable glyph data: nothing drawn, no advance
    }
    FT_GlyphSlot slot = impl.face->glyph;
    const float limit = kMaxGlyphEms * bakeSize_;
    const float advance = static_cast<float>(slot->advance.x) / 64.0f;
    glyph.advance = std::isfinite(advance) ? std::clamp(advance, 0.0f, limit) : 0.0f;

    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) {
        return glyphs_[codepoint] = glyph;  // a space
    }
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    const auto pixels = [](FT_Pos v) { return static_cast<float>(v) / 64.0f; };
    if (pixels(box.xMax) - pixels(box.xMin) > limit ||
        pixels(box.yMax) - pixels(box.yMin) > limit || std::fabs(pixels(box.xMin)) > limit ||
        std::fabs(pixels(box.yMax)) > limit) {
        Log::Warning("Font: glyph " + std::to_string(codepoint) + " is out of bounds in " + name_);
        return glyphs_[codepoint] = glyph;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0) {
        return glyphs_[codepoint] = glyph;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    if (w <= 0 || h <= 0 || bitmap.buffer == nullptr || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY ||
        w > kAtlasWidth) {
        return glyphs_[codepoint] = glyph;
    }
    int x = 0;
    int y = 0;
    while (!impl.packer.Pack(w, h, x, y)) {
        int grown = atlas_->height() * 2;
        if (grown > kAtlasMaxHeight) {
            Log::Warning("Font: glyph atlas full for " + name_);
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
    // The field goes in alpha (128 on the edge, more inside); rows flip to the atlas's
    // bottom-first order. Rows may be stored bottom-up (negative pitch).
    const int pitch = bitmap.pitch;
    const unsigned char* top =
        pitch >= 0 ? bitmap.buffer : bitmap.buffer + static_cast<ptrdiff_t>(-pitch) * (h - 1);
    for (int row = 0; row < h; ++row) {
        const unsigned char* source = top + static_cast<ptrdiff_t>(row) * pitch;
        for (int col = 0; col < w; ++col) {
            impl.rgba[(static_cast<size_t>(h - 1 - row) * w + col) * 4 + 3] = source[col];
        }
    }
    atlas_->SetPixels(x, y, w, h, impl.rgba.data());
    const float aw = static_cast<float>(atlas_->width());
    const float ah = static_cast<float>(atlas_->height());
    glyph.visible = true;
    glyph.quad = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - h),
                  static_cast<float>(w), static_cast<float>(h)};
    glyph.uv = {x / aw, y / ah, w / aw, h / ah};
    return glyphs_[codepoint] = glyph;
}

float Font::Kerning(std::uint32_t left, std::uint32_t right, float size) const {
    if (left == 0 || right == 0 || !FT_HAS_KERNING(impl_->face)) {
        return 0.0f;
    }
    FT_Vector kern{0, 0};
    if (FT_Get_Kerning(impl_->face, FT_Get_Char_Index(impl_->face, left),
                       FT_Get_Char_Index(impl_->face, right), FT_KERNING_UNSCALED, &kern) != 0) {
        return 0.0f;
    }
    // A damaged table may hold any value: no pair moves the pen by more than an em.
    const float em = static_cast<float>(impl_->face->units_per_EM);
    const float units = std::clamp(static_cast<float>(kern.x), -em, em);
    return units * impl_->scale * (size / bakeSize_);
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
