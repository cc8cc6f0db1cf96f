/*
 * Places blocks left to right on shelves stacked from the top row down, opening a new shelf when
 * no existing one suits. Shelves are not moved or resized once placed, so earlier positions stay
 * valid when the atlas grows.
 */
#include "engine/gfx/AtlasPacker.h"

namespace engine {

AtlasPacker::AtlasPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(padding < 0 ? 0 : padding) {}

bool AtlasPacker::Pack(int w, int h, int& x, int& y) {
    if (w <= 0 || h <= 0) {
        x = y = 0;
        return true;
    }
    const int pw = w + padding_;
    const int ph = h + padding_;
    // Padding may hang over the edge: with width 64 and padding 1, a block 64 wide needs 65 and
    // still fits.
    if (pw > width_ + padding_) {
        return false;
    }
    // The lowest shelf that is tall enough without wasting more than half its height.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        if (s.height >= ph && s.height <= ph * 2 && s.x + pw <= width_ + padding_) {
            if (!best || s.height < best->height) {
                best = &s;
            }
        }
    }
    if (!best) {
        int top = usedHeight();
        if (top + ph > height_ + padding_) {
            return false;
        }
        shelves_.push_back({top, ph, 0});
        best = &shelves_.back();
    }
    x = best->x;
    y = best->y;
    best->x += pw;
    return true;
}

int AtlasPacker::usedHeight() const {
    return shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
}

}  // namespace engine
