// Image files of any shape through the texture decoder.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/gfx/GfxResources.h"
#include "fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    engine::DecodeImage(std::string(reinterpret_cast<const char*>(data), size), "fuzz.png");
    return 0;
}
