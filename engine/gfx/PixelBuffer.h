#pragma once
// PixelBuffer: an RGBA8 image read back from a renderer (screenshots, pixel tests), bottom
// row first like the engine's screen coordinates.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, bottom row first

    // The pixel at x from the left, y from the bottom; clear outside.
    Color At(int x, int y) const;
    // Writes a PNG (top row first, as image viewers expect). False (logged) on failure.
    bool SavePng(const std::string& path) const;
};

}  // namespace engine
