#include "engine/gfx/GfxResources.h"

#include <stb/stb_image.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteAtlas.h"

namespace engine {

std::shared_ptr<Texture> DecodeImage(const std::string& bytes, const std::string& name) {
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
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

void RegisterGfxLoaders() {
    Resources::RegisterLoader<Font>(
        {".ttf", ".otf"}, [](const std::string& bytes, const std::string& path) {
            return std::shared_ptr<const Font>(Font::FromTtf(bytes, path));
        });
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
