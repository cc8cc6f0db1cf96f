#pragma once
// GfxResources: teaches Resources to load fonts ("Fonts/OpenSans-Regular" from .ttf/.otf),
// sprites ("Atlas/UI/coin": sprite "coin" of the packed atlas "UI") and plain textures (.png).

#include <memory>
#include <string>

#include "engine/gfx/Texture.h"

namespace engine {

// Registers the loaders; safe to call more than once. A shipped font that cannot be read is
// replaced by the other shipped font, with an error line.
void RegisterGfxLoaders();

// Decodes PNG (or JPEG, BMP, TGA) bytes into an RGBA8 texture; null (logged) when unreadable
// or larger than 8192 pixels on a side.
std::shared_ptr<Texture> DecodeImage(const std::string& bytes, const std::string& name);

}  // namespace engine
