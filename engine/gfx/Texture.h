#pragma once
// Texture: an RGBA8 image the renderers draw from.
//
// Pixels stay on the CPU side (the null renderer and tests read them); the GL renderer uploads
// a texture the first time it is drawn and again whenever its version changes (the font atlas
// grows while text is laid out). Rows are stored bottom row first, so texture coordinate v = 0
// is the bottom edge, matching the engine's bottom-left origin.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

enum class TextureFilter { Linear, Nearest };

class Texture {
public:
    // A width x height texture filled with `fill`.
    Texture(int width, int height, Color fill = Color::clear());
    // Takes RGBA8 pixels, bottom row first (width * height * 4 bytes; padded or cut to fit).
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A 1 x 1 opaque white texture shared by everything drawn without a texture.
    static const std::shared_ptr<Texture>& White();

    // Unique for the life of the process (never reused), so renderers can key caches on it.
    std::uint64_t id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TextureFilter filter() const { return filter_; }
    void SetFilter(TextureFilter filter) { filter_ = filter; }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // The colour of one pixel (x from the left, y from the bottom); clear outside.
    Color GetPixel(int x, int y) const;
    // Writes a block of RGBA8 rows (bottom row first) at (x, y); clipped to the texture.
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::uint8_t* rgba);
    void SetPixel(int x, int y, Color color);
    // Grows or shrinks the texture, keeping the pixels that still fit (bottom-left anchored).
    void Resize(int width, int height);
    // Bumped by every change of the pixels; the GL renderer re-uploads when it differs.
    std::uint32_t version() const { return version_; }

    // Ids of textures destroyed since the last call (renderers free their GPU copies).
    static std::vector<std::uint64_t> TakeReleasedIds();

private:
    std::uint64_t id_;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    TextureFilter filter_ = TextureFilter::Linear;
    std::vector<std::uint8_t> pixels_;
    std::uint32_t version_ = 1;
};

}  // namespace engine
