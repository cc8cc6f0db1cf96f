/*
 * Turns a folder of PNG files into one texture with a named sprite for each packed image. Get
 * looks in a process-wide cache first; on a miss it decodes the folder's images, has Pack lay them
 * out, applies the optional atlas.json on top and caches the result. The settings come last
 * because they modify sprites that Pack has to create first.
 */
#include "engine/gfx/SpriteAtlas.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/data/ResourcePath.h"
#include "engine/data/Resources.h"
#include "engine/gfx/AtlasPacker.h"

namespace engine {
namespace {

// Images are shifted by this much from the spot the packer returns, leaving room for the one-pixel
// ring that Extrude writes around them.
constexpr int kPadding = 2;

// A null entry records an atlas that turned out to be missing or empty. The transparent comparator
// lets a string_view be looked up without building a string.
std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> cache;
    return cache;
}

bool ReadAll(const std::filesystem::path& file, std::string& out) {
    // Binary mode matters because PNG data would be damaged by line-ending translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Copies the edge pixels of a packed image one pixel outwards, so filtering at the sprite's
// border never picks up its neighbours.
void Extrude(Texture& t, int x, int y, int w, int h) {
    for (int row = 0; row < h; ++row) {
        t.SetPixel(x - 1, y + row, t.GetPixel(x, y + row));
        t.SetPixel(x + w, y + row, t.GetPixel(x + w - 1, y + row));
    }
    // Runs from -1 to w, after the side columns are written, so the corners are filled too: (x -
    // 1, y - 1) copies (x - 1, y), which the first loop has just set.
    for (int col = -1; col <= w; ++col) {
        t.SetPixel(x + col, y - 1, t.GetPixel(x + col, y));
        t.SetPixel(x + col, y + h, t.GetPixel(x + col, y + h - 1));
    }
}

// The file is optional: when it can't be read, the sprites keep their defaults. Find hands out the
// atlas's own sprite objects, so the setters here change what later callers see.
void ApplySettings(SpriteAtlas& atlas, const std::filesystem::path& file) {
    std::string text;
    if (!ReadAll(file, text)) {
        return;
    }
    auto parsed = JsonText::Parse(text, "SpriteAtlas: " + file.generic_string());
    if (!parsed) {
        return;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        Log::Error("SpriteAtlas: " + file.generic_string() + " is not a JSON object");
        return;
    }
    const auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_object()) {
        return;
    }
    // Fills `out` as it goes, so after a false return it may be partly overwritten; callers read
    // it only on true.
    auto numbers = [](const nlohmann::json& v, size_t n, float* out) {
        if (!v.is_array() || v.size() != n) {
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            if (!v[i].is_number()) {
                return false;
            }
            out[i] = v[i].get<float>();
        }
        return true;
    };
    for (const auto& [name, settings] : sprites->items()) {
        auto sprite = atlas.Find(name);
        if (!sprite || !settings.is_object()) {
            Log::Warning("SpriteAtlas " + atlas.name() + ": settings for unknown sprite " + name);
            continue;
        }
        float v[4];
        if (auto it = settings.find("border"); it != settings.end()) {
            if (numbers(*it, 4, v)) {
                // Order is left, bottom, right, top. Negative widths become zero: [-3, 4, 4, 4]
                // gives 0, 4, 4, 4.
                sprite->SetBorder({std::max(0.0f, v[0]), std::max(0.0f, v[1]), std::max(0.0f, v[2]),
                                   std::max(0.0f, v[3])});
            } else {
                Log::Error("SpriteAtlas " + atlas.name() + ": bad border for " + name);
            }
        }
        if (auto it = settings.find("pivot"); it != settings.end() && numbers(*it, 2, v)) {
            sprite->SetPivot({v[0], v[1]});
        }
        if (auto it = settings.find("pixelsPerUnit");
            it != settings.end() && it->is_number() && it->get<float>() > 0) {
            sprite->SetPixelsPerUnit(it->get<float>());
        }
    }
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Get(std::string_view atlasName) {
    auto& cache = Cache();
    // A cached null is returned as it is, so a missing atlas doesn't touch the disk on every
    // request.
    if (auto it = cache.find(atlasName); it != cache.end()) {
        return it->second;
    }
    const std::string resourceDir = "Atlas/" + std::string(atlasName);
    std::string reason;
    // The name has to be a single folder under Atlas, so an empty name or one with a slash stops
    // here. Refusals aren't cached and are logged on each call.
    if (atlasName.empty() || atlasName.find('/') != std::string_view::npos ||
        !ResourcePath::IsValid(resourceDir, &reason)) {
        Log::Error("SpriteAtlas: refused atlas name \"" + std::string(atlasName) + "\"");
        return nullptr;
    }
    const std::filesystem::path dir = Resources::Root() / "Atlas" / std::string(atlasName);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        cache[std::string(atlasName)] = nullptr;
        return nullptr;
    }
    std::map<std::string, Image> images;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") {
            continue;
        }
        std::string bytes;
        if (!ReadAll(entry.path(), bytes)) {
            continue;
        }
        int w = 0;
        int h = 0;
        int channels = 0;
        // The final 4 asks for RGBA whatever the file holds; the buffer sizes below depend on it.
        stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &channels, 4);
        if (!data) {
            Log::Error("SpriteAtlas: cannot read " + entry.path().generic_string());
            continue;
        }
        Image image{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4)};
        // Flips the image, since stb_image returns the top row first and textures start at the
        // bottom-left. With h = 3, row 0 lands in row 2 and row 2 in row 0.
        for (int row = 0; row < h; ++row) {
            std::memcpy(&image.rgba[static_cast<size_t>(h - 1 - row) * w * 4],
                        data + static_cast<size_t>(row) * w * 4, static_cast<size_t>(w) * 4);
        }
        stbi_image_free(data);
        // The file name without its extension becomes the sprite name used by Find and atlas.json.
        images.emplace(entry.path().stem().string(), std::move(image));
    }
    auto atlas = images.empty() ? nullptr : Pack(std::string(atlasName), std::move(images));
    if (atlas) {
        ApplySettings(*atlas, dir / "atlas.json");
    }
    cache[std::string(atlasName)] = atlas;
    return atlas;
}

// Atlases still held elsewhere stay alive; the next Get reads the folder again and builds a new
// object.
void SpriteAtlas::ClearCache() {
    Cache().clear();
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Pack(std::string name,
                                               std::map<std::string, Image> images) {
    // Tallest first packs shelves tightly.
    std::vector<std::pair<const std::string*, Image*>> order;
    long long area = 0;
    int widest = 0;
    for (auto& [n, image] : images) {
        order.push_back({&n, &image});
        area += static_cast<long long>(image.width + kPadding * 2) * (image.height + kPadding * 2);
        widest = std::max(widest, image.width + kPadding * 2);
    }
    // Equal heights fall back to the name, so the same images give the same order every time.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.second->height != b.second->height ? a.second->height > b.second->height
                                                    : *a.first < *b.first;
    });
    int width = 256;
    // Doubles the width until its square is at least twice the padded area and the widest image
    // fits, stopping at 4096. One 300 x 100 image pads to 304 x 104 = 31616; 256 squared covers
    // twice that, but 304 is wider than 256, so the width becomes 512.
    while (width < 4096 && (static_cast<long long>(width) * width < area * 2 || width < widest)) {
        width *= 2;
    }
    AtlasPacker packer(width, 16384, kPadding * 2);
    struct Placed {
        const std::string* name;
        Image* image;
        int x, y;
    };
    std::vector<Placed> placed;
    for (auto& [n, image] : order) {
        int x = 0;
        int y = 0;
        if (!packer.Pack(image->width, image->height, x, y)) {
            // An image that doesn't fit is left out and the rest still pack; Find then returns
            // null for its name.
            Log::Error("SpriteAtlas " + name + ": no room for " + *n);
            continue;
        }
        placed.push_back({n, image, x + kPadding, y + kPadding});
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name_ = name;
    // The height follows the rows actually used rather than the packer's 16384 limit.
    atlas->texture_ = std::make_shared<Texture>(width, std::max(1, packer.usedHeight() + kPadding),
                                                Color::clear());
    atlas->texture_->SetName("Atlas " + name);
    for (const Placed& p : placed) {
        atlas->texture_->SetPixels(p.x, p.y, p.image->width, p.image->height, p.image->rgba.data());
        // Must follow SetPixels, because Extrude reads the edge pixels back from the texture.
        Extrude(*atlas->texture_, p.x, p.y, p.image->width, p.image->height);
        // Each sprite shares ownership of the texture, so it remains usable after the atlas is
        // gone.
        atlas->sprites_[*p.name] = std::make_shared<Sprite>(
            *p.name, atlas->texture_,
            Rect{static_cast<float>(p.x), static_cast<float>(p.y),
                 static_cast<float>(p.image->width), static_cast<float>(p.image->height)});
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view spriteName) const {
    auto it = sprites_.find(spriteName);
    return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace engine
