/*
 * Keeps an RGBA8 image in CPU memory, with the bookkeeping that lets a renderer cache a copy of
 * it. Each texture takes a fresh id when built; SetPixels and Resize change the bytes and bump the
 * version, which marks a cached copy as stale. The destructor puts the id on a mutex-guarded list
 * that TakeReleasedIds empties, so copies can be freed later by the code that owns them.
 */
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

// Atomic, so textures built on different threads still get distinct ids.
std::atomic<std::uint64_t> nextTextureId{1};

// The ids of textures gone since the renderer last asked. Made once and never destroyed: a
// texture held by any static (a singleton's cached sprite, a function-local default) may be
// destroyed at exit after every other static of this file, and must still find the list.
struct ReleasedIds {
    std::mutex lock;
    std::vector<std::uint64_t> ids;
};

ReleasedIds& Released() {
    static auto* const list = new ReleasedIds;
    return *list;
}

std::uint8_t ToByte(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace

Texture::Texture(int width, int height, Color fill)
    : id_(nextTextureId++), width_(std::max(0, width)), height_(std::max(0, height)) {
    // Widening to size_t before multiplying keeps the byte count out of int arithmetic.
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    const std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        std::memcpy(&pixels_[i], rgba, 4);
    }
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : id_(nextTextureId++),
      width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(std::move(rgba)) {
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
}

Texture::~Texture() {
    ReleasedIds& released = Released();
    std::lock_guard<std::mutex> lock(released.lock);
    released.ids.push_back(id_);
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1, Color::white());
        t->SetName("White");
        return t;
    }();
    return white;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::clear();
    }
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::uint8_t* rgba) {
    int x0 = std::max(0, x);
    int y0 = std::max(0, y);
    int x1 = std::min(width_, x + blockWidth);
    int y1 = std::min(height_, y + blockHeight);
    // A block wholly outside, or a null source, leaves the version alone and so causes no upload.
    if (x0 >= x1 || y0 >= y1 || !rgba) {
        return;
    }
    for (int row = y0; row < y1; ++row) {
        // The source keeps the stride of the unclipped block: a 4 x 4 block placed at (-1, -2) is
        // first read at row 2, column 1, which is byte (2 * 4 + 1) * 4 = 36.
        const std::uint8_t* src = rgba + (static_cast<size_t>(row - y) * blockWidth + (x0 - x)) * 4;
        std::memcpy(&pixels_[(static_cast<size_t>(row) * width_ + x0) * 4], src,
                    static_cast<size_t>(x1 - x0) * 4);
    }
    ++version_;
}

void Texture::SetPixel(int x, int y, Color color) {
    const std::uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b),
                                  ToByte(color.a)};
    SetPixels(x, y, 1, 1, rgba);
}

void Texture::Resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // The row stride follows the width, so rows are copied one by one into a new zeroed buffer;
    // area gained by growing stays clear.
    std::vector<std::uint8_t> grown(static_cast<size_t>(width) * height * 4, 0);
    int copyW = std::min(width, width_);
    int copyH = std::min(height, height_);
    for (int row = 0; row < copyH; ++row) {
        std::memcpy(&grown[static_cast<size_t>(row) * width * 4],
                    &pixels_[static_cast<size_t>(row) * width_ * 4],
                    static_cast<size_t>(copyW) * 4);
    }
    pixels_ = std::move(grown);
    width_ = width;
    height_ = height;
    ++version_;
}

std::vector<std::uint64_t> Texture::TakeReleasedIds() {
    ReleasedIds& released = Released();
    std::lock_guard<std::mutex> lock(released.lock);
    std::vector<std::uint64_t> out;
    // Swapping under the lock empties the shared list, so each id is handed out once and a second
    // caller does not see it.
    out.swap(released.ids);
    return out;
}

}  // namespace engine
