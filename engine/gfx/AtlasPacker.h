#pragma once
// AtlasPacker: places rectangles into a texture on shelves (rows of similar height), with
// padding between them. Packs sprite atlases at load and font glyphs as they are baked.

#include <vector>

namespace engine {

class AtlasPacker {
public:
    AtlasPacker(int width, int height, int padding = 1);

    // Finds room for a w x h block; false when it does not fit (grow and try again).
    bool Pack(int w, int h, int& x, int& y);
    // Makes the atlas taller; the shelves already placed stay where they are.
    void GrowHeight(int height) { height_ = height > height_ ? height : height_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The height the shelves use so far (to trim a texture after packing).
    int usedHeight() const;

private:
    struct Shelf {
        int y;
        int height;
        int x;  // next free column
    };
    int width_;
    int height_;
    int padding_;
    std::vector<Shelf> shelves_;
};

}  // namespace engine
