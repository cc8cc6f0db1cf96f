#include "engine/gfx/GfxResources.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteAtlas.h"

namespace engine {

namespace {

// A PNG whose chunks claim more bytes than the file holds is damaged; the decoder would grow
// its buffer for the compressed data to what they claim (gigabytes) before finding out.
bool PngChunksFitTheFile(const std::string& bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        return true;  // not a PNG: the decoder's own checks
    }
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
        const std::uint64_t length = static_cast<std::uint64_t>(p[0]) << 24 |
                                     static_cast<std::uint64_t>(p[1]) << 16 |
                                     static_cast<std::uint64_t>(p[2]) << 8 | p[3];
        if (at + 12 + length > bytes.size()) {
            return false;
        }
        if (std::memcmp(p + 4, "IEND", 4) == 0) {
            return true;
        }
        at += static_cast<std::size_t>(12 + length);
    }
    return true;
}

}  // namespace

std::shared_ptr<Texture> DecodeImage(const std::string& bytes, const std::string& name) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The header is read first: a damaged or hostile file may claim any size, and the decoder
    // would try to allocate it.
    constexpr int kMaxSide = 8192;
    const auto* encoded = reinterpret_cast<const stbi_uc*>(bytes.data());
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
        !stbi_info_from_memory(encoded, static_cast<int>(bytes.size()), &w, &h, &channels) ||
        w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || !PngChunksFitTheFile(bytes)) {
        Log::Error("Texture: cannot decode " + name);
        return nullptr;
    }
    stbi_uc* data =
        stbi_load_from_memory(encoded, static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        stbi_image_free(data);
        Log::Error("Texture: cannot decode " + name);
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
        std::memcpy(&rgba[static_cast<size_t>(h - 1 - row) * w * 4],
                    data + static_cast<size_t>(row) * w * 4, static_cast<size_t>(w) * 4);
    }
    stbi_image_free(data);
    auto texture = std::make_shared<Texture>(w, h, std::move(rgba));
    texture->SetName(name);
    return texture;
}

namespace {

// The fonts the game ships: a shipped font that cannot be read (a damaged install) is replaced
// by the other one, so every text still shows.
constexpr std::string_view kShippedFonts[] = {"Fonts/OpenSans-Regular", "Fonts/OpenSans-Bold"};

std::shared_ptr<const Font> LoadFont(const std::string& bytes, const std::string& path) {
    if (auto font = Font::FromTtf(bytes, path)) {
        return font;
    }
    // While one fallback loads, a second broken font does not start another one.
    static bool fallingBack = false;
    const auto* shipped = std::find(std::begin(kShippedFonts), std::end(kShippedFonts), path);
    if (fallingBack || shipped == std::end(kShippedFonts)) {
        return nullptr;
    }
    for (std::string_view other : kShippedFonts) {
        if (other == path) {
            continue;
        }
        fallingBack = true;
        auto font = Resources::Load<Font>(other);
        fallingBack = false;
        if (font) {
            Log::Error("Font: cannot read " + path + ", using " + std::string(other) + " instead");
            return font;
        }
    }
    return nullptr;
}

}  // namespace

void RegisterGfxLoaders() {
    Resources::RegisterLoader<Font>({".ttf", ".otf"}, LoadFont);
    Resources::RegisterLoader<Texture>(
        {".png", ".jpg"}, [](const std::string& bytes, const std::string& path) {
            return std::shared_ptr<const Texture>(DecodeImage(bytes, path));
        });
    // "Atlas/<atlas>/<sprite>": the file proves the sprite exists; the sprite itself comes from
    // the atlas packed from its whole folder.
    Resources::RegisterLoader<Sprite>(
        {".png"}, [](const std::string&, const std::string& path) -> std::shared_ptr<const Sprite> {
            const std::string prefix = "Atlas/";
            const size_t slash = path.find('/', prefix.size());
            if (path.rfind(prefix, 0) != 0 || slash == std::string::npos ||
                path.find('/', slash + 1) != std::string::npos) {
                Log::Error("Sprite: not an atlas path (Atlas/<atlas>/<name>): " + path);
                return nullptr;
            }
            auto atlas = SpriteAtlas::Get(path.substr(prefix.size(), slash - prefix.size()));
            return atlas ? atlas->Find(path.substr(slash + 1)) : nullptr;
        });
}

}  // namespace engine
