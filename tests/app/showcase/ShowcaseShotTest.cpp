// Screenshot regression of "--scene Showcase": the PNGs the real harborworks executable saved
// under Xvfb (the CTest fixture showcase_screenshots takes them at 540 x 960 and 1080 x 1920)
// are probed where the layout and the 3-D camera say things must be drawn.
//
// Expected colours are the sprites' own (their SVG sources in assets/Atlas/UI/src), allowed a
// small tolerance for filtering; text is found by its contrast against the panel behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "ShowcaseScreenMath.h"
#include "app/ShowcaseWidgets.h"
#include "engine/core/Color.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/platform/Showcase.h"
#include "tests/app/support/Screenshot.h"

namespace showcase_test {
namespace {

using engine::Color;
using shottest::Screenshot;

constexpr float kTolerance = 0.05f;  // per channel, about 13 of 255

constexpr Color Hex(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f};
}
constexpr Color kButtonGreen = Hex(0x6cd45c);   // button_green body
constexpr Color kButtonBlue = Hex(0x4fb4ff);    // button_blue body
constexpr Color kButtonOrange = Hex(0xffa53d);  // button_orange body
constexpr Color kBarEmpty = Hex(0x3a3452);      // bar_bg inside
constexpr Color kPanelLight = Hex(0xfff6e6);    // panel inside (window, cards)
constexpr Color kPanelDark = Hex(0x4a4468);     // panel_dark inside (list)
constexpr Color kPanelDarkRim = Hex(0x2f2a48);  // panel_dark rim, 16 px wide at the bottom

float Luminance(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}
std::string Describe(Color c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", c.r, c.g, c.b);
    return text;
}
bool Near(Color a, Color b, float tolerance = kTolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

struct Shot {
    int width;
    int height;
};
// Test names and messages read "540x960".
void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.width << "x" << shot.height;
}

class ShowcaseShot : public ::testing::TestWithParam<Shot> {
protected:
    ShowcaseShot()
        : math({static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}) {}

    void SetUp() override {
        const std::string path = std::string(SHOWCASE_SHOTS_DIR) + "/showcase_" +
                                 std::to_string(GetParam().width) + "x" +
                                 std::to_string(GetParam().height) + ".png";
        shot = std::make_unique<Screenshot>(path);
        ASSERT_TRUE(shot->ok()) << "no screenshot at " << path
                                << ": the CTest fixture test showcase_screenshots takes it (it "
                                   "needs xvfb-run and xauth: ./dev setup); run this through ctest";
        ASSERT_EQ(shot->width(), GetParam().width);
        ASSERT_EQ(shot->height(), GetParam().height);
    }

    // The pixel `units` (canvas units) in from a rect's corner, in screen pixels.
    Vector2 Point(const Rect& units, Vector2 offsetUnits) const {
        return math.ToScreen(units.min() + offsetUnits);
    }
    ::testing::AssertionResult ColourAt(Vector2 screen, Color want, const char* what) const {
        const Color got = shot->At(screen);
        if (Near(got, want)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << what << " at (" << screen.x << ", " << screen.y << "): got " << Describe(got)
               << ", want " << Describe(want);
    }

    ScreenMath math;
    std::unique_ptr<Screenshot> shot;
};

TEST_P(ShowcaseShot, HeroBoxIsRedWhereTheCameraSeesIt) {
    engine::World world;
    world.screen().SetSize(GetParam().width, GetParam().height);
    const engine::ShowcaseScene scene = engine::BuildShowcaseScene(world);
    const engine::Vector3 face = scene.camera->WorldToScreenPoint({0, 1, -1.01f});
    const Color hero = shot->At({face.x, face.y});
    EXPECT_GT(hero.r, 0.4f) << Describe(hero);
    EXPECT_GT(hero.r, hero.g + 0.3f) << Describe(hero);
    EXPECT_GT(hero.r, hero.b + 0.3f) << Describe(hero);
    world.Clear();
}

TEST_P(ShowcaseShot, ButtonsShowTheirSlicedSpriteColours) {
    struct Case {
        const L::Box* box;
        Color body;
        const char* name;
    };
    for (const Case& c : {Case{&L::kAddButton, kButtonGreen, "+ button"},
                          Case{&L::kNewsButton, kButtonBlue, "News button"},
                          Case{&L::kResetButton, kButtonOrange, "Reset button"}}) {
        const Rect r = math.OnCanvas(*c.box);
        // Left of the label, at mid height: the body colour of the sprite's middle row.
        EXPECT_TRUE(ColourAt(Point(r, {20, r.height * 0.5f}), c.body, c.name));
    }
}

TEST_P(ShowcaseShot, BarIsFilledToItsShareFromTheLeft) {
    const Rect fill = math.BarFill();
    // 4 crates of 10 at start: green up to 40 % of the fill rect, the frame's dark inside after.
    for (float share : {0.03f, 0.2f, 0.36f}) {
        EXPECT_TRUE(ColourAt(Point(fill, {fill.width * share, fill.height * 0.3f}),
                             app::ShowcaseColors::kBarGreen, "filled part"))
            << share;
    }
    for (float share : {0.44f, 0.6f, 0.8f, 0.97f}) {
        EXPECT_TRUE(ColourAt(Point(fill, {fill.width * share, fill.height * 0.3f}), kBarEmpty,
                             "empty part"))
            << share;
    }
}

TEST_P(ShowcaseShot, WindowIsFadedInWithItsTitleAndCutAtItsEdge) {
    const Rect window = math.Window();
    // Fully faded in: the panel's own colour between the body line and the ticker.
    EXPECT_TRUE(ColourAt(Point(window, {40, window.height - 133}), kPanelLight, "window panel"));

    // The title: dark ink on the light panel.
    const Rect title = math.ToScreen(math.WindowTitle());
    const float ink = shot->Share(title, [](Color c) { return Luminance(c) < 0.35f; });
    const float paper = shot->Share(title, [](Color c) { return Near(c, kPanelLight, 0.08f); });
    EXPECT_GT(ink, 0.04f) << "no title text";
    EXPECT_LT(ink, 0.6f) << "a block, not text";
    EXPECT_GT(paper, 0.3f);

    // The ticker strip is wider than the window: orange up to the edge, none past it. The
    // probes run along the strip's top, above the sliding text's letters.
    const Rect ticker = math.Ticker();
    const float band = ticker.yMax() - 3.5f;
    auto orange = [](Color c) { return Near(c, app::ShowcaseColors::kTicker, 0.08f); };
    const Rect inside = math.ToScreen(
        Rect::MinMax(window.xMax() - 40, band - 1.5f, window.xMax() - 1, band + 1.5f));
    const Rect outside = math.ToScreen(
        Rect::MinMax(window.xMax() + 2, band - 1.5f, window.xMax() + 60, band + 1.5f));
    EXPECT_GT(shot->Share(inside, orange), 0.9f) << "no ticker inside the window";
    EXPECT_EQ(shot->Share(outside, orange), 0.0f) << "the mask let the ticker out";
}

TEST_P(ShowcaseShot, TopBarShowsTheWalletIconsAndAmounts) {
    const Rect bar = math.TopBar();
    auto inBar = [&](const L::Box& box) { return math.ToScreen(Place(bar, box)); };
    const float gold = shot->Share(
        inBar(L::kCoinIcon), [](Color c) { return c.r > 0.8f && c.g > 0.55f && c.b < 0.45f; });
    const float blue =
        shot->Share(inBar(L::kDiamondIcon), [](Color c) { return c.b > 0.7f && c.b > c.r + 0.3f; });
    EXPECT_GT(gold, 0.2f) << "coin icon";
    EXPECT_GT(blue, 0.2f) << "diamond icon";
    for (const L::Box* box : {&L::kCoinText, &L::kDiamondText}) {
        const Rect text = inBar(*box);
        const float white = shot->Share(text, [](Color c) { return Luminance(c) > 0.9f; });
        const float dark = shot->Share(text, [](Color c) { return Near(c, kPanelDark, 0.08f); });
        EXPECT_GT(white, 0.03f) << "amount text";
        EXPECT_GT(dark, 0.3f) << "the bar behind the amount";
    }
}

TEST_P(ShowcaseShot, ListShowsCardsInsideItsMaskOnly) {
    const Rect first = math.Card(0);
    EXPECT_TRUE(ColourAt(Point(first, {10, first.height * 0.5f}), kPanelLight, "first card"));
    // Between the first two cards the list's own dark panel shows.
    EXPECT_TRUE(
        ColourAt(Point(first, {first.width + L::kCardSpacing.x * 0.5f, first.height * 0.5f}),
                 kPanelDark, "gap between cards"));
    // The card's name: dark ink in its label rect.
    const Rect name = math.ToScreen(Place(first, L::kCardName));
    EXPECT_GT(shot->Share(name, [](Color c) { return Luminance(c) < 0.35f; }), 0.04f);

    // The third row reaches below the viewport; under its bottom edge (16 units above the
    // list's, on the panel's rim) only the panel shows. Probes beside the cards' icons, where
    // an unmasked card would show its light inside.
    const Rect view = math.Viewport();
    for (int column : {0, L::kCardColumns - 1}) {
        const Rect third = math.Card(2 * L::kCardColumns + column);
        ASSERT_LT(third.y, view.y) << "the third row should be cut by the viewport";
        for (float x : {14.0f, L::kCardSize.x - 14}) {
            EXPECT_TRUE(ColourAt(math.ToScreen(Vector2{third.x + x, view.y - 8}), kPanelDarkRim,
                                 "below the viewport"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShowcaseShot, ::testing::Values(Shot{540, 960}, Shot{1080, 1920}),
                         [](const ::testing::TestParamInfo<Shot>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

}  // namespace
}  // namespace showcase_test
