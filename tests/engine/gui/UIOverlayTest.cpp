// Drawing: canvases in sort order, fade-group alpha multiplied down the tree, mask clipping.

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Mask.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/UIOverlay.h"

namespace engine::testing_gui {
namespace {

// Turns small canvas trees into draw lists and checks the order, colour, clip and position of the
// quads. Draw() empties the list before each build, so indices and sizes refer to the latest one,
// with four vertices to an image. The overlay's own counters tell how many canvases and graphics
// that build drew. The last test leaves Draw() aside and lets a frame of the world drive the
// overlay through a RenderSystem, which holds its own list.
class UIOverlayTest : public GuiTest {
protected:
    const DrawList2D& Draw() {
        list.Clear();
        overlay.BuildOverlay(world, list);
        return list;
    }
    UIOverlay overlay;
    DrawList2D list;
};

TEST_F(UIOverlayTest, CanvasesDrawInSortOrderAndElementsInHierarchyOrder) {
    // Top is made first, so drawing in order of creation would fail the test.
    Canvas& top = MakeCanvas("Top", 3);
    Canvas& bottom = MakeCanvas("Bottom", 1);
    MakeImage("A", top.transform(), {0, 0}, {10, 10});
    MakeImage("B", bottom.transform(), {0, 0}, {10, 10});
    Image& c = MakeImage("C", bottom.transform(), {0, 0}, {10, 10});
    c.SetColor({1, 0, 0, 1});
    Draw();
    EXPECT_EQ(overlay.layersDrawn(), 2);
    EXPECT_EQ(overlay.graphicsDrawn(), 3);
    // Bottom's two images share one command with key 0, drawn before Top's with key 1.
    ASSERT_EQ(list.commands().size(), 2u);
    // The keys are places in the drawing order, not the canvases' own sort orders, which are 1 and
    // 3.
    EXPECT_EQ(list.commands().front().sortKey, 0);
    EXPECT_EQ(list.commands().back().sortKey, 1);
    // The last vertices of Bottom's command are C's red ones.
    EXPECT_EQ(list.vertices()[7].color, Color(1, 0, 0, 1));
}

TEST_F(UIOverlayTest, FadeGroupsMultiplyTheirAlphaDownTheTree) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& window = MakeImage("Window", canvas.transform(), {0, 0}, {100, 100});
    Image& icon = MakeImage("Icon", window.transform(), {0, 0}, {10, 10});
    icon.SetColor({1, 1, 1, 0.8f});
    window.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& inner = icon.gameObject().AddComponent<CanvasGroup>();
    inner.SetAlpha(0.5f);
    Draw();
    // Vertices 0 to 3 are the window's and 4 to 7 the icon's.
    ASSERT_EQ(list.vertices().size(), 8u);
    EXPECT_FLOAT_EQ(list.vertices()[0].color.a, 0.5f);
    // The icon's own alpha is multiplied by both groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(list.vertices()[4].color.a, 0.8f * 0.25f);

    // Now the window's group no longer counts for the icon, which leaves 0.8 * 0.5 = 0.4.
    inner.SetIgnoreParentGroups(true);
    Draw();
    EXPECT_FLOAT_EQ(list.vertices()[4].color.a, 0.8f * 0.5f);

    // A fully faded window draws nothing (but a fade in progress does).
    window.GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    // The icon must listen to its parent group again, or its own alpha of 0.4 would keep it
    // visible inside the faded window.
    inner.SetIgnoreParentGroups(false);
    Draw();
    EXPECT_EQ(overlay.graphicsDrawn(), 0);
}

TEST_F(UIOverlayTest, MasksClipTheirChildrenToTheirScreenRect) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& viewport = MakeRect("Viewport", canvas.transform(), {0, 0}, {200, 100});
    viewport.gameObject().AddComponent<RectMask2D>();
    MakeImage("Row", viewport, {0, 0}, {300, 300});
    Image& frame = MakeImage("Frame", canvas.transform(), {0, 300}, {50, 50});
    frame.gameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
    MakeImage("Inside", frame.transform(), {0, 0}, {10, 10});
    Draw();
    // A clip belongs to a whole command, so two images under different masks cannot share one.
    ASSERT_EQ(list.commands().size(), 2u);
    const DrawCommand2D& row = list.commands()[0];
    EXPECT_TRUE(row.clipped);
    // The canvas centre is at pixel (375, 667) and the scale is 1, so the 200 x 100 viewport
    // starts at (275, 617). The row is larger than that, yet the clip is the viewport's rect.
    EXPECT_EQ(row.clip, Rect(375 - 100, 667 - 50, 200, 100));
    EXPECT_TRUE(list.commands()[1].clipped);
    EXPECT_EQ(list.commands()[1].clip, Rect(375 - 25, 667 + 300 - 25, 50, 50));
    EXPECT_EQ(overlay.graphicsDrawn(), 2);  // the hidden mask graphic is not drawn
}

TEST_F(UIOverlayTest, ScaledCanvasesDrawInScreenPixels) {
    Canvas& canvas = MakeCanvas("Canvas");
    // The width grows from 750 to 1080, a scale of 1.44, so 100 units become 144 pixels.
    world.screen().SetSize(1080, 1920);
    // Anchors and pivot at the bottom left hold the corner at the origin, so the opposite vertex
    // shows the scale alone.
    MakeRect("Corner", canvas.transform(), {0, 0}, {100, 100}, {0, 0}, {0, 0}, {0, 0})
        .gameObject()
        .AddComponent<Image>();
    Draw();
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_NEAR(list.vertices()[0].position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(list.vertices()[2].position.x, 144.0f, 1e-3f);
    EXPECT_NEAR(list.vertices()[2].position.y, 144.0f, 1e-3f);
}

TEST_F(UIOverlayTest, RenderPhaseDrawsTheUiThroughTheRenderer) {
    NullRenderer renderer;
    RenderSystem render(world, renderer);
    render.AddOverlay(&overlay);
    Canvas& low = MakeCanvas("Low", 0);
    Canvas& high = MakeCanvas("High", 1);
    MakeImage("A", low.transform(), {0, 0}, {100, 100});
    MakeImage("B", high.transform(), {0, 0}, {100, 100}).SetColor({1, 0, 0, 1});
    MakeImage("C", low.transform(), {0, 0}, {100, 100});
    // The frame itself runs the render phase, so the results are read from the render system and
    // not from the fixture's list.
    Frame();
    // Untextured quads of both canvases batch into one draw call, the higher canvas last.
    EXPECT_EQ(renderer.stats().overlayDrawCalls, 1);
    // The order is A, C, B although B was made before C: the low canvas fills vertices 0 to 7 and
    // B's red quad begins at 8.
    ASSERT_EQ(render.overlay().vertices().size(), 12u);
    EXPECT_EQ(render.overlay().vertices()[8].color, Color(1, 0, 0, 1));
    render.RemoveOverlay(&overlay);
}

}  // namespace
}  // namespace engine::testing_gui
