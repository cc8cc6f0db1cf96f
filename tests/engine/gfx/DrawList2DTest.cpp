/*
 * Checks how DrawList2D records 2D shapes and how BuildBatches groups them into draw ranges.
 * Shapes go in as vertices, indices and commands that carry the texture, clip and sort key in
 * force. BuildBatches then orders the commands and writes batches and a new index list into a
 * BatchedDrawList2D, while the vertices stay in the source list. That is why a test that looks up
 * a position needs both objects.
 */
#include <gtest/gtest.h>

#include "engine/gfx/DrawList2D.h"

namespace engine {
namespace {

// A function-local static gives one texture with a fixed address for the whole run. The tests tell
// textures apart by pointer, so both helpers must keep returning the same object.
Texture& AtlasA() {
    static Texture t(4, 4);
    return t;
}
Texture& AtlasB() {
    static Texture t(4, 4);
    return t;
}

TEST(DrawList2D, NeighboursWithTheSameStateShareOneBatch) {
    DrawList2D list;
    list.AddRect({0, 0, 10, 10}, Color::white(), &AtlasA());
    list.AddRect({10, 0, 10, 10}, Color::white(), &AtlasA());
    list.AddRect({25, 0, 10, 10}, Color::white(), &AtlasB());  // under part of the next A
    list.AddRect({30, 0, 10, 10}, Color::white(), &AtlasA());
    BatchedDrawList2D out;
    list.BuildBatches(out);
    // A-A merge; B between them keeps the later A apart (draw order must hold).
    ASSERT_EQ(out.batches.size(), 3u);
    // Two merged rectangles of two triangles each: 2 x 6 = 12 indices.
    EXPECT_EQ(out.batches[0].indexCount, 12u);
    EXPECT_EQ(out.batches[1].texture, &AtlasB());
    EXPECT_EQ(out.indices.size(), 24u);
}

TEST(DrawList2D, SortKeysOrderCanvasesAndKeepAdditionOrderWithinAKey) {
    DrawList2D list;
    list.SetSortKey(10);
    list.AddRect({0, 0, 1, 1}, Color::white(), &AtlasA());  // drawn last
    list.SetSortKey(0);
    list.AddRect({0, 0, 2, 2}, Color::white(), &AtlasB());
    list.AddRect({0, 0, 3, 3}, Color::white(), &AtlasA());
    BatchedDrawList2D out;
    list.BuildBatches(out);
    ASSERT_EQ(out.batches.size(), 2u);  // B, then A (key 0) merged with A (key 10)
    EXPECT_EQ(out.batches[0].texture, &AtlasB());
    EXPECT_EQ(out.batches[1].texture, &AtlasA());
    // The key-0 A rectangle (size 3) comes before the key-10 one (size 1).
    const auto& v = list.vertices();
    // The third index of the batch is a corner on the right edge of its first rectangle, so x
    // equals that rectangle's width: 3 for key 0, 1 for key 10.
    EXPECT_FLOAT_EQ(v[out.indices[out.batches[1].firstIndex + 2]].position.x, 3.0f);
}

TEST(DrawList2D, ClipsIntersectAndSplitBatches) {
    DrawList2D list;
    list.PushClip({0, 0, 100, 100});
    list.PushClip({50, 50, 100, 100});
    // The second clip spans 50 to 150 and the first 0 to 100, so 50 to 100 is left on both axes.
    EXPECT_EQ(list.currentClip(), (Rect{50, 50, 50, 50}));
    list.AddRect({0, 0, 10, 10}, Color::white());
    list.PopClip();
    list.AddRect({0, 0, 10, 10}, Color::white());
    list.PopClip();
    list.AddRect({0, 0, 10, 10}, Color::white());
    list.PushClip({0, 0, 10, 10});
    list.PushClip({20, 20, 10, 10});  // no overlap: nothing inside is drawn
    list.AddRect({0, 0, 10, 10}, Color::white());
    BatchedDrawList2D out;
    list.BuildBatches(out);
    // Four rectangles give three batches: one per clip state for the first three, and none for the
    // last, whose clips 0..10 and 20..30 leave an empty area.
    ASSERT_EQ(out.batches.size(), 3u);
    EXPECT_TRUE(out.batches[0].clipped);
    EXPECT_EQ(out.batches[1].clip, (Rect{0, 0, 100, 100}));
    EXPECT_FALSE(out.batches[2].clipped);
}

TEST(DrawList2D, BadIndicesAreDroppedWithoutShiftingLaterTriangles) {
    DrawList2D list;
    const Vertex2D v[3] = {{{0, 0}, {}, {}}, {{1, 0}, {}, {}}, {{0, 1}, {}, {}}};
    const std::uint32_t bad[5] = {0, 1, 7, 2, 0};  // 7 is out of range, leaving 4 -> 1 triangle
    list.AddTriangles(nullptr, v, bad);
    EXPECT_EQ(list.indices().size(), 3u);
    const std::uint32_t none[2] = {9, 9};
    list.AddTriangles(&AtlasA(), v, none);
    // With both indices invalid the second call has nothing to draw and must not leave an empty
    // command behind.
    EXPECT_EQ(list.commands().size(), 1u);
    list.AddRect({0, 0, 1, 1}, Color::white());
    EXPECT_EQ(list.indices().size() % 3, 0u);
}

TEST(DrawList2D, MeshesMoveToTheScreenAndTakeTheTint) {
    Mesh2D mesh;
    mesh.AddQuad({{0, 0}, {0, 0}, {1, 1, 1, 1}}, {{10, 0}, {1, 0}, {1, 1, 1, 1}},
                 {{10, 10}, {1, 1}, {1, 1, 1, 1}}, {{0, 10}, {0, 1}, {1, 1, 1, 1}});
    DrawList2D list;
    Matrix4x4 m = Matrix4x4::TRS({100, 200, 0}, Quaternion::identity(), {2, 2, 1});
    list.AddMesh(mesh, nullptr, m, {1, 1, 1, 0.5f});
    ASSERT_EQ(list.vertices().size(), 4u);
    // Scale comes before translation: the corner (10, 10) becomes 10 x 2 + 100 = 120 and 10 x 2 +
    // 200 = 220.
    EXPECT_FLOAT_EQ(list.vertices()[2].position.x, 120.0f);
    EXPECT_FLOAT_EQ(list.vertices()[2].position.y, 220.0f);
    // The tint multiplies the vertex colour: 1 x 0.5 = 0.5.
    EXPECT_FLOAT_EQ(list.vertices()[2].color.a, 0.5f);
}

TEST(DrawList2D, WhiteTextureAndNoTextureBatchTogether) {
    DrawList2D list;
    list.AddRect({0, 0, 1, 1}, Color::white(), nullptr);
    list.AddRect({0, 0, 1, 1}, Color::white(), Texture::White().get());
    BatchedDrawList2D out;
    list.BuildBatches(out);
    EXPECT_EQ(out.batches.size(), 1u);
}

}  // namespace
}  // namespace engine
