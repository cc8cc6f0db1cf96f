/*
 * Checks how text is measured, wrapped, aligned, shrunk and turned into quads, using a real font
 * read from the source assets. The fixture loads that font once and shares it, so glyphs baked in
 * one test are still there in the next, while the layout result is new for each test. Most checks
 * go from settings through Build to the lines, bounds or quads in the result. The UTF-8 decoder
 * and the rejection of bad font data are tested without the fixture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/gfx/TextGeometry.h"
#include "engine/gfx/TextLayout.h"

namespace engine {
namespace {

// Reads the file in binary mode so that no byte is translated. A missing file leaves the string
// empty, which FromTtf answers with null; the ASSERT_TRUE in the first test reports that.
std::shared_ptr<Font> LoadFont() {
    std::ifstream in(std::string(HW_SOURCE_ASSETS_DIR) + "/Fonts/OpenSans-Regular.ttf",
                     std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return Font::FromTtf(s.str(), "OpenSans-Regular");
}

struct TextFixture : ::testing::Test {
    static void SetUpTestSuite() { font = LoadFont(); }
    static void TearDownTestSuite() { font.reset(); }
    static std::shared_ptr<Font> font;
    TextLayoutResult out;
};
std::shared_ptr<Font> TextFixture::font;

TEST_F(TextFixture, MeasureGrowsWithSizeAndLines) {
    ASSERT_TRUE(font);
    Vector2 small = font->Measure("Hello", 20);
    Vector2 big = font->Measure("Hello", 40);
    EXPECT_GT(small.x, 20.0f);
    EXPECT_NEAR(big.x, small.x * 2, 0.5f);
    EXPECT_NEAR(font->Measure("Hello\nHello", 20).y, 2 * font->LineHeight(20), 1e-3f);
    EXPECT_FLOAT_EQ(font->Measure("", 20).x, 0.0f);
}

TEST_F(TextFixture, WrapsAtSpacesAndBreaksWordsLongerThanALine) {
    TextSettings s;
    s.fontSize = 20;
    // One unit wider than "Collect all", so those two words fit and "the" must wrap. The zero
    // height does not limit the number of lines here.
    s.extents = {font->Measure("Collect all", 20).x + 1, 0};
    TextLayout::Build(*font, "Collect all the coins", s, out);
    ASSERT_EQ(out.lineCount, 2);
    std::string text = "Collect all the coins";
    // begin and end are offsets into the text, with end exclusive. The first line is 0 to 11 and
    // the second starts at 12, so the space at the break belongs to neither line.
    EXPECT_EQ(text.substr(out.lines[0].begin, out.lines[0].end - out.lines[0].begin),
              "Collect all");
    EXPECT_EQ(text.substr(out.lines[1].begin), "the coins");
    for (const TextLine& line : out.lines) {
        EXPECT_LE(line.width, s.extents.x);
    }

    // Nine letters without a space in a width of exactly three must give three lines, so an exact
    // fit has to count as fitting.
    s.extents = {font->Measure("MMM", 20).x, 0};
    TextLayout::Build(*font, "MMMMMMMMM", s, out);
    EXPECT_EQ(out.lineCount, 3);
}

TEST_F(TextFixture, AlignmentPlacesLinesInTheRectangle) {
    TextSettings s;
    s.fontSize = 24;
    s.extents = {400, 100};
    s.alignment = TextAnchor::MiddleCenter;
    TextLayout::Build(*font, "Boost", s, out);
    ASSERT_FALSE(out.quads.empty());
    EXPECT_NEAR(out.bounds.center().x, 200.0f, 4.0f);
    EXPECT_NEAR(out.bounds.center().y, 50.0f, 12.0f);

    s.alignment = TextAnchor::UpperRight;
    TextLayout::Build(*font, "Boost", s, out);
    EXPECT_GT(out.bounds.xMax(), 390.0f);
    EXPECT_LE(out.bounds.yMax(), 100.0f + 8.0f);  // the SDF padding may poke out a little

    s.alignment = TextAnchor::LowerLeft;
    TextLayout::Build(*font, "Boost", s, out);
    // The y axis points up from the lower-left corner: upper alignment brings yMax near 100, lower
    // alignment brings yMin near 0.
    EXPECT_LT(out.bounds.xMin(), 8.0f);
    EXPECT_LT(out.bounds.yMin(), 10.0f);
}

TEST_F(TextFixture, BestFitShrinksUntilTheTextFits) {
    TextSettings s;
    s.fontSize = 60;
    s.extents = {120, 40};
    s.bestFit = true;
    s.minSize = 8;
    TextLayout::Build(*font, "AUTO COLLECT", s, out);
    EXPECT_LT(out.fontSize, 60.0f);
    EXPECT_GE(out.fontSize, 8.0f);
    EXPECT_LE(out.lineCount * font->LineHeight(out.fontSize), 40.0f + 0.01f);
}

TEST_F(TextFixture, TruncateDropsLinesBelowTheRectangle) {
    TextSettings s;
    s.fontSize = 20;
    // Room for two whole lines and a fifth of another; the partly fitting third line must go.
    s.extents = {60, font->LineHeight(20) * 2.2f};
    s.truncate = true;
    TextLayout::Build(*font, "one two three four five six", s, out);
    EXPECT_EQ(out.lineCount, 2);
}

struct Utf8Case {
    const char* bytes;
    std::vector<std::uint32_t> codepoints;
};

TEST(TextLayoutUtf8, DecodesAndReplacesMalformedBytes) {
    const Utf8Case cases[] = {
        {"A\xC3\xA9", {'A', 0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x99\x82", {0x1F642}},
        {"\xC3", {0xFFFD}},                       // cut short
        {"\xC0\xAF", {0xFFFD}},                   // overlong '/'
        {"\xED\xA0\x80", {0xFFFD}},               // surrogate
        {"\xFFx", {0xFFFD, 'x'}},                 // never valid
        {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},  // bad continuation
    };
    for (const Utf8Case& c : cases) {
        std::string_view s = c.bytes;
        std::vector<std::uint32_t> got;
        // The loop has no step of its own: NextCodepoint moves pos, and must do so even on
        // malformed bytes or the loop would never end.
        for (size_t pos = 0; pos < s.size();) {
            got.push_back(TextLayout::NextCodepoint(s, pos));
        }
        EXPECT_EQ(got, c.codepoints) << "input of " << s.size() << " bytes";
    }
}

TEST_F(TextFixture, MissingGlyphsFallBackAndSpacesDrawNothing) {
    const Glyph& missing = font->GetGlyph(0x4E2D);  // not in Open Sans
    const Glyph& question = font->GetGlyph('?');
    EXPECT_FLOAT_EQ(missing.advance, question.advance);
    EXPECT_FALSE(font->GetGlyph(' ').visible);
    TextSettings s;
    TextLayout::Build(*font, "a b", s, out);
    EXPECT_EQ(out.quads.size(), 2u);
    Mesh2D mesh;
    TextGeometry::Append(out, Color::white(), {0, 0}, mesh);
    // Two visible letters give two quads, and each quad takes two triangles of three indices: 2 *
    // 6 = 12.
    EXPECT_EQ(mesh.indices.size(), 12u);
}

TEST_F(TextFixture, AtlasGrowthKeepsCoordinatesValid) {
    // Bake enough glyphs at once to grow the atlas, then check every quad still samples
    // inside [0, 1] and a glyph's coordinates match a fresh lookup.
    std::string many;
    for (std::uint32_t cp = 0x20; cp < 0x250; ++cp) {
        char buf[4];
        if (cp < 0x80) {
            many += static_cast<char>(cp);
        } else {
            // Two bytes are enough for code points below 0x800. For 0xE9 the lead byte is 0xC0 | 3
            // = 0xC3 and the second is 0x80 | 0x29 = 0xA9.
            buf[0] = static_cast<char>(0xC0 | (cp >> 6));
            buf[1] = static_cast<char>(0x80 | (cp & 0x3F));
            many.append(buf, 2);
        }
    }
    TextSettings s;
    TextLayout::Build(*font, many, s, out);
    for (const GlyphQuad& q : out.quads) {
        EXPECT_GE(q.uv.yMin(), 0.0f);
        EXPECT_LE(q.uv.yMax(), 1.0f);
    }
    // The last quad belongs to 0x24F, the last character appended. Coordinates worked out for a
    // smaller atlas would differ from this lookup.
    EXPECT_EQ(out.quads.back().uv, font->GetGlyph(0x24F).uv);
}

TEST(Font, RejectsBytesThatAreNoFont) {
    LogCapture log;
    EXPECT_EQ(Font::FromTtf("not a font at all", "bad"), nullptr);
    EXPECT_EQ(Font::FromTtf("", "empty"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad"));
}

}  // namespace
}  // namespace engine
