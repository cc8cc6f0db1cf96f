/*
 * Stores a sprite's texture and pixel rectangle, and converts that rectangle to texture
 * coordinates.
 */
#include "engine/gfx/Sprite.h"

namespace engine {

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect)
    : name_(std::move(name)), texture_(std::move(texture)), rect_(rect) {}

Rect Sprite::uvRect() const {
    // An empty texture takes this path too, which keeps zero out of the divisions below.
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) {
        return {0, 0, 1, 1};
    }
    float w = static_cast<float>(texture_->width());
    float h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
