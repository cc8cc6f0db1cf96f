/*
 * Reads single pixels of an image held in memory and saves it as a PNG, checking first that the
 * byte list is long enough for the stated size.
 */
#include "engine/gfx/PixelBuffer.h"

#include <stb/stb_image_write.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

Color PixelBuffer::At(int x, int y) const {
    // Widening to size_t before multiplying keeps large sizes from overflowing int.
    if (x < 0 || y < 0 || x >= width || y >= height ||
        rgba.size() < static_cast<size_t>(width) * height * 4) {
        return Color::clear();
    }
    // In an image 4 wide, the pixel at x = 1, y = 2 starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool PixelBuffer::SavePng(const std::string& path) const {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error("Screenshot: nothing to save to " + path);
        return false;
    }
    // PNG rows run top to bottom.
    std::vector<std::uint8_t> flipped(rgba.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        // With a height of 3, row 0 lands in row 2 and row 2 in row 0.
        std::memcpy(&flipped[static_cast<size_t>(height - 1 - row) * stride],
                    &rgba[static_cast<size_t>(row) * stride], stride);
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(stride))) {
        Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
