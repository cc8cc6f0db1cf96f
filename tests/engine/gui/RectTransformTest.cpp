// Layout of rect transforms: anchors, pivots and offsets against parents of several sizes,
// and keeping the base transform in step when others move or re-parent an element.

#include <gtest/gtest.h>

#include "GuiTestSupport.h"

namespace engine::testing_gui {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

void ExpectVec(Vector3 v, float x, float y, float z = 0.0f) {
    EXPECT_NEAR(v.x, x, 1e-2f);
    EXPECT_NEAR(v.y, y, 1e-2f);
    EXPECT_NEAR(v.z, z, 1e-2f);
}

class RectTransformTest : public GuiTest {};

TEST_F(RectTransformTest, RectFollowsAnchorSpanAndPivot) {
    Canvas& canvas = MakeCanvas("Canvas", 0, false);
    RectTransform& root = *canvas.rectTransform();
    root.SetSizeDelta({400, 200});
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, size;
        Rect expected;  // in the element's own space
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {-50, -25, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -100, 400, 200}},
        {{0, 0}, {1, 1}, {0, 0}, {-20, -10}, {0, 0, 380, 190}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {-200, -80, 400, 80}},
        {{0.25f, 0}, {0.75f, 0.5f}, {1, 0}, {10, 0}, {-210, 0, 210, 100}},
    };
    for (const Case& c : cases) {
        RectTransform& rt = MakeRect("e", root, {0, 0}, c.size, c.anchorMin, c.anchorMax, c.pivot);
        ExpectRect(rt.rect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

TEST_F(RectTransformTest, AnchoredElementsKeepTheirPlaceOnEveryScreen) {
    // A top bar stretched across the top, a button in the bottom-right corner and a centred
    // panel, on portrait, tall, tablet and landscape screens.
    Canvas& canvas = MakeCanvas("Canvas", 0, false);
    RectTransform& root = *canvas.rectTransform();
    RectTransform& bar = MakeRect("Bar", root, {0, 0}, {0, 120}, {0, 1}, {1, 1}, {0.5f, 1});
    RectTransform& corner = MakeRect("Corner", root, {-20, 30}, {80, 60}, {1, 0}, {1, 0}, {1, 0});
    RectTransform& centre = MakeRect("Centre", root, {0, 0}, {300, 300});
    const Vector2 screens[] = {{750, 1334}, {1125, 2436}, {1536, 2048}, {1920, 1080}};
    for (Vector2 screen : screens) {
        world.screen().SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Layout();
        // Overlay canvases at scale 1: world coordinates are screen pixels.
        auto barCorners = bar.GetWorldCorners();
        ExpectVec(barCorners[0], 0, screen.y - 120);
        ExpectVec(barCorners[2], screen.x, screen.y);
        auto c = corner.GetWorldCorners();
        ExpectVec(c[0], screen.x - 100, 30);
        ExpectVec(c[2], screen.x - 20, 90);
        ExpectVec(centre.position(), screen.x / 2, screen.y / 2);
    }
}

TEST_F(RectTransformTest, NestedStretchFollowsParentResize) {
    Canvas& canvas = MakeCanvas("Canvas", 0, false);
    RectTransform& panel = MakeRect("Panel", *canvas.rectTransform(), {0, 0}, {400, 600});
    RectTransform& inner = MakeRect("Inner", panel, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    inner.SetOffsetMin({10, 20});
    inner.SetOffsetMax({-30, -40});
    ExpectRect(inner.rect(), -180, -270, 360, 540);
    RectTransform& child = MakeRect("Child", inner, {5, -5}, {50, 50}, {0, 1}, {0, 1}, {0, 1});
    panel.SetSizeDelta({200, 300});
    ExpectRect(inner.rect(), -80, -120, 160, 240);
    // The child hangs from the inner rect's top-left corner, 5 right and 5 down.
    ExpectVec(child.localPosition(), -80 + 5, 120 - 5);
    EXPECT_EQ(inner.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(inner.offsetMax(), Vector2(-30, -40));
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndEdgeInsets) {
    Canvas& canvas = MakeCanvas("Canvas", 0, false);
    RectTransform& root = *canvas.rectTransform();
    root.SetSizeDelta({400, 200});
    RectTransform& rt = MakeRect("e", root, {0, 0}, {0, 0}, {0.25f, 0}, {0.75f, 1});
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    EXPECT_FLOAT_EQ(rt.rect().width, 300);
    EXPECT_FLOAT_EQ(rt.rect().height, 50);
    EXPECT_EQ(rt.sizeDelta(), Vector2(100, -150));

    RectTransform& edge = MakeRect("edge", root, {0, 0}, {10, 10});
    edge.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 40);
    edge.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 60);
    auto corners = edge.GetLocalCorners();
    ExpectVec(edge.TransformPoint(corners[1]) - root.TransformPoint({0, 0, 0}), -200 + 5, 85);
    ExpectVec(edge.TransformPoint(corners[3]) - root.TransformPoint({0, 0, 0}), -200 + 65, 45);
}

TEST_F(RectTransformTest, OutsideMovesOfTheBaseTransformMoveTheAnchoredPosition) {
    Canvas& canvas = MakeCanvas("Canvas", 0, false);
    RectTransform& root = *canvas.rectTransform();
    root.SetSizeDelta({400, 200});
    RectTransform& rt = MakeRect("e", root, {10, 10}, {50, 50}, {1, 1}, {1, 1});
    // A tween moving the local position (the window manager does this to open windows).
    rt.SetLocalPosition({150, 50, 0});
    EXPECT_EQ(rt.anchoredPosition(), Vector2(-50, -50));
    // The parent grows: the element keeps its anchored place at the top-right corner.
    root.SetSizeDelta({600, 400});
    ExpectVec(rt.localPosition(), 250, 150);
}

TEST_F(RectTransformTest, ReparentingKeepsTheLayoutOrTheWorldPosition) {
    Canvas& canvas = MakeCanvas("Canvas", 0, false);
    RectTransform& root = *canvas.rectTransform();
    root.SetSizeDelta({800, 800});
    RectTransform& left = MakeRect("Left", root, {-200, 0}, {200, 200});
    RectTransform& right = MakeRect("Right", root, {200, 0}, {400, 400});
    RectTransform& item = MakeRect("Item", left, {-10, -10}, {20, 20}, {1, 1}, {1, 1});
    // The root canvas sits at the origin here (no layout pass ran).
    ExpectVec(item.position(), -200 + 100 - 10, 100 - 10);

    // Keeping the local pose lays the element out in the new parent (windows into canvases).
    item.SetParent(&right, false);
    item.SyncLayout();
    EXPECT_EQ(item.anchoredPosition(), Vector2(-10, -10));
    ExpectVec(item.position(), 200 + 200 - 10, 200 - 10);

    // Keeping the world position changes the anchored position instead.
    const Vector3 before = item.position();
    item.SetParent(&left, true);
    item.SyncLayout();
    ExpectVec(item.position(), before.x, before.y);
    EXPECT_NEAR(item.anchoredPosition().x, before.x - (-200) - 100, 1e-3f);
}

}  // namespace
}  // namespace engine::testing_gui
