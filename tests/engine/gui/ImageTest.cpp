// Images: filled, sliced and simple geometry as built for drawing, and native sizes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GuiTestSupport.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace engine::testing_gui {
namespace {

// Checks the mesh an Image builds, by its vertices and triangles instead of drawn pixels. SetUp
// gives each test a 100 x 50 image on an unscaled canvas, showing part of a white atlas; a test
// then changes the image's settings and calls Build, which needs no layout pass or frame.
// Positions are local to the image, x -50..50 and y -25..25 around the centred pivot, so the
// expected u and v can be worked out from a vertex's position.
class ImageTest : public GuiTest {
protected:
    void SetUp() override {
        Canvas& canvas = MakeCanvas("Canvas", 0, false);
        image = &MakeImage("Image", canvas.transform(), {0, 0}, {100, 50});
        // The right half of a 200 x 100 atlas: u runs 0.5..1.
        texture = std::make_shared<Texture>(200, 100, Color::white());
        // Starting at x 100 instead of 0 makes a mesh that ignores the sprite's rect fail the u
        // checks. The rect spans the atlas's full height, so v still runs 0..1.
        auto sprite = std::make_shared<Sprite>("bar", texture, Rect{100, 0, 100, 100});
        image->SetSprite(sprite);
    }
    // Starts from an empty mesh on each call, so counts and areas belong to one build only.
    Mesh2D Build() {
        Mesh2D mesh;
        image->BuildMesh(mesh);
        return mesh;
    }
    // The u a point at local x should have (the rect spans x -50..50).
    static float UOf(float x) { return 0.5f + (x + 50.0f) / 100.0f * 0.5f; }
    std::shared_ptr<Texture> texture;
    Image* image = nullptr;
};

TEST_F(ImageTest, HorizontalFillShowsTheShareFromItsOrigin) {
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    struct Case {
        float amount;
        int origin;
        size_t vertices;
        float xMin, xMax;
    };
    // Half of the 100 units is 50: from the left that is -50..0, from the right 0..50. An amount
    // of 0 must give no vertices at all, not a quad of no width.
    const Case cases[] = {
        {0.0f, FillOrigin::Left, 0, 0, 0},
        {0.5f, FillOrigin::Left, 4, -50, 0},
        {1.0f, FillOrigin::Left, 4, -50, 50},
        {0.5f, FillOrigin::Right, 4, 0, 50},
    };
    for (const Case& c : cases) {
        image->SetFillAmount(c.amount);
        image->SetFillOrigin(c.origin);
        const Mesh2D mesh = Build();
        ASSERT_EQ(mesh.vertices.size(), c.vertices) << c.amount;
        // An empty mesh has no extent; x0 and x1 would keep their start values and fail below.
        if (c.vertices == 0) {
            continue;
        }
        float x0 = 1e9f, x1 = -1e9f;
        for (const Vertex2D& v : mesh.vertices) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            // The texture must be cut along with the shape, not squeezed into it: the cut edge at
            // x 0 needs u 0.5 + 50 / 100 * 0.5 = 0.75.
            EXPECT_NEAR(v.uv.x, UOf(v.position.x), 1e-5f);
            EXPECT_TRUE(v.uv.y == 0.0f || v.uv.y == 1.0f);
        }
        EXPECT_NEAR(x0, c.xMin, 1e-4f);
        EXPECT_NEAR(x1, c.xMax, 1e-4f);
    }
}

TEST_F(ImageTest, RadialFillCoversTheSweptShare) {
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    image->SetFillOrigin(FillOrigin::Bottom);
    image->SetFillAmount(0.0f);
    EXPECT_TRUE(Build().empty());

    // Half, clockwise from the bottom: the left half of the image.
    image->SetFillAmount(0.5f);
    Mesh2D half = Build();
    ASSERT_FALSE(half.empty());
    float area = 0.0f;
    // Adds up triangle areas as half the cross product. fabs makes the winding irrelevant, and the
    // sum does not depend on how the sweep is split into triangles.
    for (size_t i = 0; i < half.indices.size(); i += 3) {
        const Vector2 a = half.vertices[half.indices[i]].position;
        const Vector2 b = half.vertices[half.indices[i + 1]].position;
        const Vector2 c = half.vertices[half.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    EXPECT_NEAR(area, 100 * 50 / 2.0f, 1e-2f);
    for (const Vertex2D& v : half.vertices) {
        // The area alone would also fit the right half; this pins the direction of the sweep.
        EXPECT_LE(v.position.x, 1e-4f);
        EXPECT_NEAR(v.uv.x, UOf(v.position.x), 1e-5f);
        EXPECT_NEAR(v.uv.y, (v.position.y + 25.0f) / 50.0f, 1e-5f);
    }

    // A full turn must close: a missing wedge would bring the sum below 5000, and overlapping
    // triangles would push it above.
    image->SetFillAmount(1.0f);
    Mesh2D full = Build();
    area = 0.0f;
    for (size_t i = 0; i < full.indices.size(); i += 3) {
        const Vector2 a = full.vertices[full.indices[i]].position;
        const Vector2 b = full.vertices[full.indices[i + 1]].position;
        const Vector2 c = full.vertices[full.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    EXPECT_NEAR(area, 100 * 50, 1e-2f);
}

TEST_F(ImageTest, FillAmountIsClampedAndNotANumberReadsAsEmpty) {
    image->SetFillAmount(1.7f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-3.0f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    // Every comparison with NaN is false, so a clamp made only of comparisons can let it through.
    image->SetFillAmount(std::nanf(""));
    EXPECT_EQ(image->fillAmount(), 0.0f);
}

TEST_F(ImageTest, SlicedKeepsBordersAndDropsTheCentreOnRequest) {
    auto sliced = std::make_shared<Sprite>("panel", texture, Rect{100, 0, 100, 100});
    sliced->SetBorder({10, 10, 10, 10});
    image->SetSprite(sliced);
    image->SetType(Image::Type::Sliced);
    static_cast<RectTransform&>(image->transform()).SetSizeDelta({300, 200});
    Mesh2D mesh = Build();
    // Each of the nine quads has its own four vertices; a shared 4 x 4 grid would give 16.
    EXPECT_EQ(mesh.vertices.size(), 9u * 4u);
    // The bottom-left corner quad keeps 10 units whatever the size.
    EXPECT_EQ(mesh.vertices[0].position, Vector2(-150, -100));
    // Vertex 2 lies diagonally opposite vertex 0: -150 + 10 and -100 + 10. The check relies on the
    // bottom-left quad being written first.
    EXPECT_EQ(mesh.vertices[2].position, Vector2(-140, -90));
    image->SetFillCenter(false);
    EXPECT_EQ(Build().vertices.size(), 8u * 4u);
}

TEST_F(ImageTest, NativeSizeFollowsTheSpritePixelsPerUnit) {
    auto& rt = static_cast<RectTransform&>(image->transform());
    // Stretched anchors would tie the size to the parent, so the native size has to bring them
    // together first.
    rt.SetAnchors({0, 0}, {1, 1});
    image->SetNativeSize();
    EXPECT_EQ(rt.anchorMax(), rt.anchorMin());
    EXPECT_EQ(rt.rect().size(), Vector2(100, 100));
    auto dense = std::make_shared<Sprite>("dense", texture, Rect{0, 0, 100, 100});
    // 100 pixels at 200 per unit come out as 50, half of what the default density gave above.
    dense->SetPixelsPerUnit(200);
    image->SetSprite(dense);
    image->SetNativeSize();
    EXPECT_EQ(rt.rect().size(), Vector2(50, 50));
    image->SetSprite(nullptr);
    image->SetNativeSize();  // nothing to size by: unchanged
    EXPECT_EQ(rt.rect().size(), Vector2(50, 50));
    EXPECT_EQ(image->mainTexture(), nullptr);
    EXPECT_EQ(Build().vertices.size(), 4u);  // a plain coloured rect
}

}  // namespace
}  // namespace engine::testing_gui
