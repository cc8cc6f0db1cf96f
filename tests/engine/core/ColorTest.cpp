/*
 * Parses a table of HTML colour strings and compares each channel with the expected colour.
 * Refused strings go through the same check, with the untouched input as the expected result.
 */
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "tests/common/CaseName.h"

namespace {

using engine::Color;

struct HtmlCase {
    const char* text;
    bool ok;
    Color expected;
};

class ColorHtmlTest : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(ColorHtmlTest, ReadsTheFourHtmlForms) {
    const HtmlCase& c = GetParam();
    // A grey that no case expects, so a failed parse that writes even one channel shows up.
    Color out{0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(Color::TryParseHtml(c.text, out), c.ok) << c.text;
    const Color want = c.ok ? c.expected : Color{0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_NEAR(out.r, want.r, 1e-6) << c.text;
    EXPECT_NEAR(out.g, want.g, 1e-6) << c.text;
    EXPECT_NEAR(out.b, want.b, 1e-6) << c.text;
    EXPECT_NEAR(out.a, want.a, 1e-6) << c.text;
}

// A short form doubles each digit: the 8 in "#F80" is 0x88, or 136. The " refused" suffix keeps
// names unique: "#0080C8" and "#0080C8 " would otherwise both become Hash0080C8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorHtmlTest,
    ::testing::Values(HtmlCase{"#0080C8", true, {0, 128 / 255.0f, 200 / 255.0f, 1}},
                      HtmlCase{"#58c3ff", true, {88 / 255.0f, 195 / 255.0f, 1, 1}},
                      HtmlCase{"#FF000080", true, {1, 0, 0, 128 / 255.0f}},
                      HtmlCase{"#F80", true, {1, 136 / 255.0f, 0, 1}},
                      HtmlCase{"#F808", true, {1, 136 / 255.0f, 0, 136 / 255.0f}},
                      HtmlCase{"", false, {}}, HtmlCase{"0080C8", false, {}},
                      HtmlCase{"#12345", false, {}}, HtmlCase{"#GG0000", false, {}},
                      HtmlCase{"#-10000", false, {}}, HtmlCase{"#0080C8 ", false, {}}),
    casename::By([](const HtmlCase& c) { return std::string(c.text) + (c.ok ? "" : " refused"); }));

}  // namespace
