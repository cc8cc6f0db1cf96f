// Damaged font and image files: never a crash, never a read outside the bytes; a shipped font
// that cannot be read gives way to the other one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/GfxResources.h"

namespace engine {
namespace {

std::string ReadAsset(const std::string& relative) {
    std::ifstream in(std::string(HW_SOURCE_ASSETS_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every printable ASCII glyph baked, measured and kerned.
void UseEveryGlyph(const Font& font) {
    std::string text;
    for (char c = ' '; c <= '~'; ++c) {
        text += c;
    }
    const Vector2 size = font.Measure(text + "\n" + text, 30.0f);
    EXPECT_GE(size.x, 0.0f);
    EXPECT_TRUE(std::isfinite(size.y));
}

TEST(DamagedFont, CutOrScrambledFilesLoadSafelyOrNotAtAll) {
    const std::string whole = ReadAsset("Fonts/OpenSans-Regular.ttf");
    ASSERT_GT(whole.size(), 100000u);
    LogCapture quiet;
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases = {{"first 5000 bytes", whole.substr(0, 5000)},
                               {"first 12 bytes", whole.substr(0, 12)},
                               {"last half missing", whole.substr(0, whole.size() / 2)}};
    std::string scrambled = whole;
    for (size_t i = 200; i < scrambled.size(); i += 97) {
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
    }
    cases.push_back({"every 97th byte flipped", scrambled});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (auto font = Font::FromTtf(c.bytes, c.what)) {
            UseEveryGlyph(*font);
            EXPECT_GT(font->LineHeight(30.0f), 0.0f);
        }
    }
}

TEST(DamagedFont, AFontThatOpensButDrawsNoLettersIsRefused) {
    // The file keeps its size, but its tables past the first bytes are zeros (a copy cut
    // short inside a packed file, or blocks lost on the disk): it opens, yet would draw
    // every text blank.
    const std::string whole = ReadAsset("Fonts/OpenSans-Regular.ttf");
    std::string zeroed = whole.substr(0, 5000);
    zeroed.resize(whole.size(), '\0');
    LogCapture log;
    EXPECT_EQ(Font::FromTtf(zeroed, "zeroed.ttf"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Font: draws no letters: zeroed.ttf"));
}

TEST(DamagedFont, AShippedFontThatCannotBeReadFallsBackToTheOtherWithAnErrorLine) {
    const auto root =
        std::filesystem::temp_directory_path() /
        ("hw_fonts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(root / "Fonts");
    {
        std::ofstream(root / "Fonts/OpenSans-Regular.ttf", std::ios::binary)
            << ReadAsset("Fonts/OpenSans-Regular.ttf").substr(0, 5000);
        std::ofstream(root / "Fonts/OpenSans-Bold.ttf", std::ios::binary)
            << ReadAsset("Fonts/OpenSans-Bold.ttf");
    }
    const auto previous = Resources::Root();
    Resources::SetRoot(root);
    RegisterGfxLoaders();
    {
        LogCapture log;
        auto font = Resources::Load<Font>("Fonts/OpenSans-Regular");
        ASSERT_TRUE(font);
        EXPECT_EQ(font->name(), "Fonts/OpenSans-Bold");
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "Font: cannot read Fonts/OpenSans-Regular, using "
                                 "Fonts/OpenSans-Bold instead"));
        UseEveryGlyph(*font);
    }
    {
        // Both damaged: no font, no endless fallback.
        std::ofstream(root / "Fonts/OpenSans-Bold.ttf", std::ios::binary) << "damaged";
        Resources::ClearCache();
        LogCapture log;
        EXPECT_EQ(Resources::Load<Font>("Fonts/OpenSans-Regular"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not a TrueType font"));
    }
    Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
}

TEST(DamagedFont, KerningComesFromTheFontsOwnTable) {
    auto font = Font::FromTtf(ReadAsset("Fonts/OpenSans-Regular.ttf"), "OpenSans-Regular");
    ASSERT_TRUE(font);
    EXPECT_LT(font->Kerning('A', 'V', 48.0f), 0.0f);
    EXPECT_FLOAT_EQ(font->Kerning('A', 'V', 96.0f), 2.0f * font->Kerning('A', 'V', 48.0f));
}

TEST(DamagedImage, HeadersClaimingHugeOrNoSizesAreRefused) {
    LogCapture log;
    // A PNG signature and an IHDR chunk claiming 100000 x 100000 pixels.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0",
                    29);
    png += std::string(4, '\0');
    EXPECT_EQ(DecodeImage(png, "huge.png"), nullptr);
    EXPECT_EQ(DecodeImage("", "empty.png"), nullptr);
    EXPECT_EQ(DecodeImage(png.substr(0, 10), "cut.png"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Texture: cannot decode huge.png"));
}

}  // namespace
}  // namespace engine
