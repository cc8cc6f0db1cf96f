// The canvas scaler's factor and the driven root rect of screen-space canvases.

#include <gtest/gtest.h>

#include <cmath>

#include "GuiTestSupport.h"

namespace engine::testing_gui {
namespace {

class CanvasScalerTest : public GuiTest {};

TEST_F(CanvasScalerTest, FactorBlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        Vector2 screen;
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float expected;
    };
    using M = CanvasScaler::ScreenMatchMode;
    // The ratios are taken against a reference of 750 x 1334. Matching blends their logarithms,
    // which equals width ratio^(1 - match) * height ratio^match; 1125 x 2436 at 0.5 gives sqrt(1.5
    // * 1.826), about 1.655. For 1536 x 2048 the ratios are 2.048 and about 1.535: Expand takes
    // the smaller, Shrink the larger, and neither uses match.
    const Case cases[] = {
        {{750, 1334}, M::MatchWidthOrHeight, 0.0f, 1.0f},
        {{1080, 1920}, M::MatchWidthOrHeight, 0.0f, 1.44f},
        {{1080, 1920}, M::MatchWidthOrHeight, 1.0f, 1920.0f / 1334.0f},
        // Twice as wide, half as tall: the halfway blend of 2 and 1/2 in log space is 1.
        {{1500, 667}, M::MatchWidthOrHeight, 0.5f, 1.0f},
        {{1125, 2436},
         M::MatchWidthOrHeight,
         0.5f,
         std::sqrt((1125.0f / 750.0f) * (2436.0f / 1334.0f))},
        {{1536, 2048}, M::Expand, 0.0f, 2048.0f / 1334.0f},
        {{1536, 2048}, M::Shrink, 0.0f, 1536.0f / 750.0f},
    };
    GameObject& go = world.CreateGameObject("Canvas", std::make_unique<RectTransform>());
    auto& scaler = go.AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        // One scaler serves all cases, so mode and match are both set each time and nothing
        // carries over from the case before.
        scaler.SetScreenMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // Out-of-range values are clamped to the nearest end of 0 to 1, so 7 is stored as 1.
    scaler.SetMatchWidthOrHeight(7.0f);
    EXPECT_EQ(scaler.matchWidthOrHeight(), 1.0f);
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.SetScaleFactor(2.0f);
    // With a constant pixel size the screen plays no part: an odd 123 x 456 still gives the factor
    // that was set.
    EXPECT_EQ(scaler.ComputeScaleFactor({123, 456}), 2.0f);
}

TEST_F(CanvasScalerTest, BadScreensAndReferencesFallBackToSaneFactors) {
    GameObject& go = world.CreateGameObject("Canvas", std::make_unique<RectTransform>());
    auto& scaler = go.AddComponent<CanvasScaler>();
    // A screen without size has ratios of zero, whose logarithm is not finite, so the factor falls
    // back to 1.
    EXPECT_EQ(scaler.ComputeScaleFactor({0, 0}), 1.0f);
    LogCapture log;
    scaler.SetReferenceResolution({0, 100});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "reference resolution"));
    // The bad reference is refused as a whole: its usable height of 100 is not taken over either.
    EXPECT_EQ(scaler.referenceResolution(), Vector2(750, 1334));
}

TEST_F(CanvasScalerTest, RootRectCoversTheScreenInReferenceUnits) {
    Canvas& canvas = MakeCanvas("Canvas");
    // A 1080 x 1920 phone matching the width: scale 1.44, the canvas is 750 units wide.
    world.screen().SetSize(1080, 1920);
    // The root rect is driven by layout, so the new screen size shows in it only after this pass.
    Layout();
    RectTransform& root = *canvas.rectTransform();
    EXPECT_NEAR(canvas.scaleFactor(), 1.44f, 1e-5f);
    EXPECT_NEAR(root.rect().width, 750.0f, 1e-3f);
    EXPECT_NEAR(root.rect().height, 1920.0f / 1.44f, 1e-2f);
    EXPECT_NEAR(root.lossyScale().x, 1.44f, 1e-5f);
    // World corners run from bottom-left (0) through top-left (1) to top-right (2).
    const auto corners = root.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-2f);
    EXPECT_NEAR(corners[0].y, 0.0f, 1e-2f);
    EXPECT_NEAR(corners[2].x, 1080.0f, 1e-2f);
    EXPECT_NEAR(corners[2].y, 1920.0f, 1e-2f);

    // A reference-sized button in the top-left corner lands at the scaled screen corner.
    RectTransform& button = MakeRect("Button", root, {20, -20}, {100, 50}, {0, 1}, {0, 1}, {0, 1});
    Layout();
    const auto b = button.GetWorldCorners();
    // The offset of 20 units becomes 28.8 pixels from the left and from the top, so the corner is
    // at y = 1891.2, and the 100 units of width become 144 pixels.
    EXPECT_NEAR(b[1].x, 20 * 1.44f, 1e-2f);
    EXPECT_NEAR(b[1].y, 1920 - 20 * 1.44f, 1e-2f);
    EXPECT_NEAR(b[2].x - b[1].x, 100 * 1.44f, 1e-2f);
}

TEST_F(CanvasScalerTest, CanvasUnderAnOffsetParentStillCoversTheScreen) {
    GameObject& uiRoot = world.CreateGameObject("UIRoot");
    // Left alone, the parent would shift the canvas and double its size. The root's local values
    // have to cancel both for the corners to land on the 750 x 1334 screen.
    uiRoot.transform().SetLocalPosition({500, -300, 20});
    uiRoot.transform().SetLocalScale({2, 2, 2});
    GameObject& go =
        world.CreateGameObject("Canvas", std::make_unique<RectTransform>(), &uiRoot.transform());
    auto& canvas = go.AddComponent<Canvas>();
    Layout();
    const auto corners = canvas.rectTransform()->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-2f);
    EXPECT_NEAR(corners[2].x, 750.0f, 1e-2f);
    EXPECT_NEAR(corners[2].y, 1334.0f, 1e-2f);
}

}  // namespace
}  // namespace engine::testing_gui
