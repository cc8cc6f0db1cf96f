#pragma once
// Screenshot: a PNG the real executable saved (under Xvfb), read back for pixel probes.
// Points are screen pixels with the origin at the bottom left, as the UI lays itself out (the
// PNG's rows run from the top); colours and luminance are 0..1.
//
// ScreenRect: where a live UI element lies on that screen, from its layout.

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/gfx/Rect.h"

namespace engine {
class Transform;
}

namespace shottest {

class Screenshot {
public:
    // ok() tells whether `path` could be read as an image.
    explicit Screenshot(const std::string& path);

    bool ok() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The colour at a screen point, clamped to the image.
    engine::Color At(engine::Vector2 p) const;
    // The luminance at a screen point (0.299 R + 0.587 G + 0.114 B).
    float Luma(engine::Vector2 p) const;
    // The spread of luminance over a rect: 0 for a flat patch, about 1 for text on a panel.
    float Contrast(const engine::Rect& r) const;
    // The mean difference of two shots over a rect, per channel, 0..1.
    float Difference(const Screenshot& other, const engine::Rect& r) const;
    // The share of a rect's pixels (every pixel of it) whose colour passes `test`.
    template <class Test>
    float Share(const engine::Rect& r, Test test) const {
        int hits = 0;
        int all = 0;
        for (float y = std::floor(r.y) + 0.5f; y < r.yMax(); y += 1) {
            for (float x = std::floor(r.x) + 0.5f; x < r.xMax(); x += 1) {
                hits += test(At({x, y})) ? 1 : 0;
                ++all;
            }
        }
        return all ? static_cast<float>(hits) / all : 0.0f;
    }

private:
    const unsigned char* Pixel(engine::Vector2 p) const;

    struct Free {
        void operator()(unsigned char* p) const;
    };
    std::unique_ptr<unsigned char, Free> pixels_;  // RGB rows, top row first
    int width_ = 0;
    int height_ = 0;
};

// The screen rect of a UI element (a RectTransform) from its live layout: overlay world units
// are screen pixels.
engine::Rect ScreenRect(const engine::Transform& t);

}  // namespace shottest
