// Texts: measuring and laying out through the graphics layer's font.

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "engine/gfx/Font.h"
#include "engine/gui/Text.h"

namespace engine::testing_gui {
namespace {

// Compares a Text with the font it is given: its measures, its line counts and the quads it
// builds. Tests start from the label that SetUp makes, 400 x 100 units at size 30, change the text
// or a setting and read the result back. The alignment and overflow checks go through Covered(),
// which builds a new mesh on each call and so sees the latest settings. Tests that count vertices
// build their own mesh and clear it between builds.
class TextTest : public GuiTest {
protected:
    void SetUp() override {
        font = LoadFont();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the font
        // without a null check.
        ASSERT_NE(font, nullptr);
        Canvas& canvas = MakeCanvas("Canvas", 0, false);
        RectTransform& rt = MakeRect("Label", canvas.transform(), {0, 0}, {400, 100});
        text = &rt.gameObject().AddComponent<Text>();
        text->SetFont(font);
        text->SetFontSize(30);
    }
    // The box the glyph quads cover, in the label's own space.
    Rect Covered() {
        Mesh2D mesh;
        text->BuildMesh(mesh);
        // The bounds start inside out, so the first vertex sets all four of them. A mesh without
        // vertices would leave them that way, so set a visible text before calling this.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vertex2D& v : mesh.vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        return Rect::MinMax(x0, y0, x1, y1);
    }
    float oneLine() const { return font->LineHeight(30); }
    std::shared_ptr<const Font> font;
    Text* text = nullptr;
};

TEST_F(TextTest, PreferredSizeIsTheFontsMeasure) {
    text->SetText("Lv12");
    EXPECT_FLOAT_EQ(text->preferredWidth(), font->Measure("Lv12", 30).x);
    EXPECT_GT(text->preferredWidth(), 30.0f);
    text->SetText("Lv12 Lv12");
    const float longer = text->preferredWidth();
    // The text is two copies and a space, so 1.8 times one copy leaves slack below the expected
    // width.
    EXPECT_GT(longer, font->Measure("Lv12", 30).x * 1.8f);
    text->SetFontSize(60);
    EXPECT_NEAR(text->preferredWidth(), longer * 2.0f, 1.0f);
}

TEST_F(TextTest, WrapsToTheRectWidthUnlessItOverflows) {
    text->SetText("COMPLETE 5 FACTORIES TO ENTER DAIRY FARM!");
    const float oneLine = font->LineHeight(30);
    // More than one and a half lines of height means the text has wrapped at least once.
    EXPECT_GT(text->preferredHeight(), oneLine * 1.5f);  // 400 units is not enough for it
    EXPECT_GT(text->layout().lineCount, 1);
    text->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    EXPECT_EQ(text->layout().lineCount, 1);
    EXPECT_GT(Covered().width, 400.0f);
}

TEST_F(TextTest, AlignmentPlacesTheGlyphsInTheRect) {
    text->SetText("Max");
    text->SetAlignment(TextAnchor::UpperLeft);
    const Rect left = Covered();
    // The label spans -200 to 200 across and -50 to 50 up, measured from its centre. The slack
    // allows for quads that do not begin exactly on the edge.
    EXPECT_NEAR(left.xMin(), -200.0f, 6.0f);
    EXPECT_GT(left.yMax(), 50.0f - oneLine());
    text->SetAlignment(TextAnchor::MiddleCenter);
    const Rect centred = Covered();
    EXPECT_NEAR(centred.center().x, 0.0f, 3.0f);
    EXPECT_NEAR(centred.width, left.width, 1e-3f);
    text->SetAlignment(TextAnchor::LowerRight);
    const Rect right = Covered();
    EXPECT_NEAR(right.xMax(), 200.0f, 6.0f);
    EXPECT_LT(right.yMin(), -50.0f + oneLine());
}

TEST_F(TextTest, ChangesRebuildTheGlyphsAndShadowsDoubleThem) {
    text->SetText("Lv1");
    Mesh2D mesh;
    text->BuildMesh(mesh);
    // A visible glyph is one quad of four vertices, so "Lv1" gives 12.
    EXPECT_EQ(mesh.vertices.size(), 3u * 4u);
    text->SetText("Lv 25");  // the space has no quad
    mesh.Clear();
    text->BuildMesh(mesh);
    EXPECT_EQ(mesh.vertices.size(), 4u * 4u);
    text->SetShadow(true, {0, 0, 0, 0.5f}, {2, -2});
    mesh.Clear();
    text->BuildMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 8u * 4u);
    // The shadow's four quads come first, so it is drawn beneath the text. Vertex 0 is the shadow
    // of vertex 16, and taking away the offset (2, -2) brings the two together.
    EXPECT_EQ(mesh.vertices[0].position + Vector2(-2, 2), mesh.vertices[16].position);
    EXPECT_EQ(mesh.vertices[0].color.a, 0.5f);
    EXPECT_EQ(text->mainTexture(), font->atlas().get());
    text->SetOutline(0.3f, Color::black());
    EXPECT_EQ(text->material().kind, Material2DKind::Text);
    EXPECT_FLOAT_EQ(text->material().outlineWidth, 0.3f);
}

TEST_F(TextTest, NoFontMeansNothingDrawnAndNoCrash) {
    text->SetFont(nullptr);
    text->SetText("Free");
    Mesh2D mesh;
    text->BuildMesh(mesh);
    EXPECT_TRUE(mesh.empty());
    EXPECT_EQ(text->preferredWidth(), 0.0f);
    // The default font takes over for texts without one.
    Text::SetDefaultFont(font);
    text->BuildMesh(mesh);
    EXPECT_FALSE(mesh.empty());
    // The default font is static and would outlive this test, so it is cleared for the tests that
    // follow.
    Text::SetDefaultFont(nullptr);
}

}  // namespace
}  // namespace engine::testing_gui
