/*
 * Loads an image into tightly packed RGB bytes and answers questions about its pixels. Points
 * count from the bottom left while the rows are stored from the top, and one lookup does the flip
 * and the clamping for every probe. Rect measurements step through pixel centres, half a pixel in.
 * The probes need a successful load, so check ok() first.
 */
#include "Screenshot.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>

#include "engine/gui/RectTransform.h"

namespace shottest {

using engine::Rect;
using engine::Vector2;

Screenshot::Screenshot(const std::string& path) {
    int channels = 0;
    // The final 3 makes stb convert to RGB whatever the file holds; `channels` only receives the
    // file's own count.
    pixels_.reset(stbi_load(path.c_str(), &width_, &height_, &channels, 3));
}

void Screenshot::Free::operator()(unsigned char* p) const {
    stbi_image_free(p);
}

const unsigned char* Screenshot::Pixel(Vector2 p) const {
    const int x = std::clamp(static_cast<int>(std::floor(p.x)), 0, width_ - 1);
    const int y = std::clamp(static_cast<int>(std::floor(p.y)), 0, height_ - 1);
    // Flips the row: in an image 960 high, y = 0 reads stored row 959 and y = 959 reads row 0.
    return pixels_.get() + 3 * ((height_ - 1 - y) * width_ + x);
}

engine::Color Screenshot::At(Vector2 p) const {
    const unsigned char* c = Pixel(p);
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
}

float Screenshot::Luma(Vector2 p) const {
    const unsigned char* c = Pixel(p);
    return (0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2]) / 255.0f;
}

float Screenshot::Contrast(const Rect& r) const {
    float low = 1.0f;
    float high = 0.0f;
    for (float y = r.y + 0.5f; y < r.yMax(); y += 1.0f) {
        for (float x = r.x + 0.5f; x < r.xMax(); x += 1.0f) {
            const float l = Luma({x, y});
            low = std::min(low, l);
            high = std::max(high, l);
        }
    }
    return high - low;
}

float Screenshot::Difference(const Screenshot& other, const Rect& r) const {
    double sum = 0;
    int count = 0;
    for (float y = r.y + 0.5f; y < r.yMax(); y += 1.0f) {
        for (float x = r.x + 0.5f; x < r.xMax(); x += 1.0f) {
            const engine::Color a = At({x, y});
            const engine::Color b = other.At({x, y});
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            ++count;
        }
    }
    // Three channel differences are summed per pixel, hence 3 * count. A rect covering no pixel
    // centre gives 0.
    return count > 0 ? static_cast<float>(sum / (3.0 * count)) : 0.0f;
}

Rect ScreenRect(const engine::Transform& t) {
    const auto c = static_cast<const engine::RectTransform&>(t).GetWorldCorners();
    return Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y),
                        std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y));
}

}  // namespace shottest
