// Font files of any shape: loaded, measured, kerned and baked for a spread of code points.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/gfx/Font.h"
#include "fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    auto font =
        engine::Font::FromTtf(std::string(reinterpret_cast<const char*>(data), size), "fuzz.ttf");
    if (font) {
        font->Measure("Harborworks 1,234.5 $ AV To\n\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x9F", 30.0f);
        for (std::uint32_t cp : {0u, 1u, 0x20u, 0x7Fu, 0xA0u, 0xFFFDu, 0x10FFFFu, 0x110000u}) {
            font->GetGlyph(cp);
            font->HasGlyph(cp);
            font->Kerning(cp, 'A', 12.0f);
        }
        font->LineHeight(20.0f);
    }
    return 0;
}
