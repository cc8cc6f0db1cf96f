#pragma once
// SpriteAtlas: every PNG of assets/Atlas/<atlas>/ packed into one texture at first use, with
// the sprites cut from it. Optional settings per sprite (9-slice border, pivot, pixels per
// unit) come from assets/Atlas/<atlas>/atlas.json:
//   {"sprites": {"button": {"border": [l, b, r, t], "pivot": [0.5, 0.5], "pixelsPerUnit": 100}}}

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace engine {

class SpriteAtlas {
public:
    // The atlas of that name (loaded and packed once per run); null when the folder is
    // missing, the name is not a plain folder name, or it has no readable image.
    static std::shared_ptr<SpriteAtlas> Get(std::string_view atlasName);
    // Forgets every loaded atlas (tests).
    static void ClearCache();

    // Packs decoded images (name -> RGBA8 rows, bottom row first) into one texture.
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    static std::shared_ptr<SpriteAtlas> Pack(std::string name, std::map<std::string, Image> images);

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // The sprite of that name, or null.
    std::shared_ptr<Sprite> Find(std::string_view spriteName) const;
    size_t spriteCount() const { return sprites_.size(); }

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine
