/*
 * Checks the meshes that SpriteGeometry builds for plain, nine-sliced and partly filled sprites.
 * Each test hands a rect and drawing options to a builder, which writes into a Mesh2D, and then
 * reads that mesh back. Most tests compare the summed triangle area with the area that should be
 * covered, so they hold however a shape is cut into triangles. Vertex positions and texture
 * coordinates are checked where placement matters.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <cmath>
#include <memory>

#include "engine/gfx/SpriteGeometry.h"
#include "tests/common/CaseName.h"

namespace engine {
namespace {

// Takes half the absolute cross product of two edges per triangle, so winding does not matter but
// overlapping triangles count twice. Writing the bound as i + 2 avoids unsigned wrap-around on an
// empty mesh, which gives 0.
float Area(const Mesh2D& mesh) {
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vector2 a = mesh.vertices[mesh.indices[i]].position;
        Vector2 b = mesh.vertices[mesh.indices[i + 1]].position;
        Vector2 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// A 100 x 50 texture with a 40 x 20 sprite at (10, 5) and a 5-pixel border.
struct SpriteFixture : ::testing::Test {
    // Must stay declared before the sprite, whose initializer uses it; members are initialized in
    // declaration order.
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(100, 50);
    Sprite sprite{"s", texture, {10, 5, 40, 20}};
    SpriteFixture() { sprite.SetBorder({5, 5, 5, 5}); }
};

TEST_F(SpriteFixture, SimpleMapsTheSpriteRectToTextureCoordinates) {
    Mesh2D mesh;
    SpriteGeometry::Simple(&sprite, {0, 0, 80, 40}, Color::white(), false, mesh);
    // An ASSERT, because the lines below index up to vertex 2 and must not run on a shorter list.
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Left edge 10 / 100 = 0.1 and lower edge 5 / 50 = 0.1; the opposite corner is 50 / 100 and 25
    // / 50.
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.x, 0.1f);
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.y, 0.1f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].uv.y, 0.5f);
}

TEST_F(SpriteFixture, PreserveAspectFitsAndCentres) {
    Mesh2D mesh;
    SpriteGeometry::Simple(&sprite, {0, 0, 100, 100}, Color::white(), true, mesh);
    // 2:1 sprite in a square: 100 x 50, centred vertically.
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.y, 25.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.y, 75.0f);
    EXPECT_FLOAT_EQ(Area(mesh), 5000.0f);
}

TEST_F(SpriteFixture, SlicedKeepsCornersAndCanSkipTheCentre) {
    Mesh2D mesh;
    SpriteGeometry::Sliced(&sprite, {0, 0, 200, 100}, Color::white(), true, 1.0f, mesh);
    EXPECT_EQ(mesh.indices.size(), 9u * 6u);
    EXPECT_FLOAT_EQ(Area(mesh), 200.0f * 100.0f);
    // The bottom-left corner cell is 5 x 5 pixels whatever the size.
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, 5.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.y, 5.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].uv.x, 15.0f / 100.0f);

    Mesh2D hollow;
    SpriteGeometry::Sliced(&sprite, {0, 0, 200, 100}, Color::white(), false, 1.0f, hollow);
    // Without the centre, 200 - 2 x 5 by 100 - 2 x 5 is missing, which leaves 20000 - 17100 =
    // 2900.
    EXPECT_FLOAT_EQ(Area(hollow), 200.0f * 100.0f - 190.0f * 90.0f);
}

TEST_F(SpriteFixture, SlicedBordersShrinkTogetherInATinyRect) {
    Mesh2D mesh;
    SpriteGeometry::Sliced(&sprite, {0, 0, 6, 6}, Color::white(), true, 1.0f, mesh);
    // Two 5-pixel borders do not fit in 6. Left unshrunk, the columns would run 0, 5, 1, 6, and
    // Area would add up 14 x 14 = 196 instead of 36.
    EXPECT_NEAR(Area(mesh), 36.0f, 1e-3f);
    for (const Vertex2D& v : mesh.vertices) {
        EXPECT_LE(v.position.x, 6.0f + 1e-4f);
    }
}

struct FillCase {
    FillMethod method;
    // A plain int because its meaning depends on the method: a side, a corner or a bare index.
    int origin;
    float amount;
    bool clockwise;
};

// Uses WithParamInterface since SpriteFixture already brings in the Test base class.
class FilledArea : public SpriteFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledArea, CoversTheFilledShareOfTheRect) {
    const FillCase c = GetParam();
    Mesh2D mesh;
    const Rect rect{10, 20, 80, 80};  // square: a radial sweep covers area in proportion
    SpriteGeometry::Filled(&sprite, rect, Color::white(), c.method, c.origin, c.amount, c.clockwise,
                           mesh);
    // For example, 0.3 of the 80 x 80 rect is 1920. The bounds below also catch geometry that
    // ignores the rect's offset from zero.
    EXPECT_NEAR(Area(mesh), rect.width * rect.height * c.amount, 2.0f);
    for (const Vertex2D& v : mesh.vertices) {
        EXPECT_GE(v.position.x, rect.xMin() - 1e-3f);
        EXPECT_LE(v.position.x, rect.xMax() + 1e-3f);
        EXPECT_GE(v.position.y, rect.yMin() - 1e-3f);
        EXPECT_LE(v.position.y, rect.yMax() + 1e-3f);
    }
}

// Radial amounts that keep equal areas on a square: a half, a full turn, and the shares that
// end exactly on corners or edges.
INSTANTIATE_TEST_SUITE_P(
    Methods, FilledArea,
    ::testing::Values(FillCase{FillMethod::Horizontal, FillOrigin::Left, 0.3f, true},
                      FillCase{FillMethod::Horizontal, FillOrigin::Right, 0.7f, true},
                      FillCase{FillMethod::Vertical, FillOrigin::Bottom, 0.25f, true},
                      FillCase{FillMethod::Vertical, FillOrigin::Top, 1.0f, true},
                      FillCase{FillMethod::Radial360, 0, 0.5f, true},
                      FillCase{FillMethod::Radial360, 2, 0.25f, false},
                      FillCase{FillMethod::Radial360, 1, 1.0f, true},
                      FillCase{FillMethod::Radial360, 3, 0.125f, true},
                      FillCase{FillMethod::Radial180, 0, 0.5f, true},
                      FillCase{FillMethod::Radial180, 3, 1.0f, false},
                      FillCase{FillMethod::Radial90, FillOrigin::BottomLeft, 0.5f, true},
                      FillCase{FillMethod::Radial90, FillOrigin::TopRight, 1.0f, false}),
    casename::By([](const FillCase& c) {
        std::ostringstream text;
        text << "method " << static_cast<int>(c.method) << " origin " << static_cast<int>(c.origin)
             << " amount " << c.amount << (c.clockwise ? " clockwise" : " anticlockwise");
        return text.str();
    }));

TEST_F(SpriteFixture, NothingIsFilledAtZeroAndAmountsAreClamped) {
    Mesh2D mesh;
    SpriteGeometry::Filled(&sprite, {0, 0, 10, 10}, Color::white(), FillMethod::Radial360, 0, 0.0f,
                           true, mesh);
    EXPECT_TRUE(mesh.empty());
    // Reuses the mesh the first call must leave empty. An amount of 3 has to give 100, the whole
    // rect, not 300.
    SpriteGeometry::Filled(&sprite, {0, 0, 10, 10}, Color::white(), FillMethod::Horizontal, 0, 3.0f,
                           true, mesh);
    EXPECT_NEAR(Area(mesh), 100.0f, 1e-3f);
}

TEST(SpriteGeometry, RadialFillStartsWhereTheOriginSays) {
    // Radial360 from the bottom, clockwise, a quarter: the lower-left quarter of the square.
    Mesh2D mesh;
    SpriteGeometry::Filled(nullptr, {0, 0, 10, 10}, Color::white(), FillMethod::Radial360, 0, 0.25f,
                           true, mesh);
    // An anticlockwise sweep from the bottom would break the x limit, and one starting at the top
    // would break the y limit.
    for (const Vertex2D& v : mesh.vertices) {
        EXPECT_LE(v.position.x, 5.0f + 1e-3f);
        EXPECT_LE(v.position.y, 5.0f + 1e-3f);
    }
}

}  // namespace
}  // namespace engine
