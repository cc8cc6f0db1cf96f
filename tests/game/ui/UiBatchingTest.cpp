// The UI overlay's draw calls: the HUD with the shop open over it batches by atlas and state
// into a phone browser's budget, and batching never changes what is drawn on top.

#include <gtest/gtest.h>

#include <cstdio>

#include "UiTestEnv.h"
#include "engine/gfx/DrawList2D.h"
#include "engine/gui/UIOverlay.h"
#include "game/model/FloorInfo.h"
#include "game/ui/MainWindow.h"
#include "game/ui/TopDataWindow.h"
#include "game/ui/WindowMgr.h"

namespace {

class UiBatchingTest : public UiTestEnv {};

// Batching by state across the tree brings this frame from 102 draw calls (neighbours only) to
// about 10: the cards of the shop's list join the batches of the cards above them. The budget
// of a phone's browser is 30 (in the game, with the factory's floor panels, about 15).
constexpr std::size_t kDrawCallGuard = 30;

TEST_F(UiBatchingTest, TheHudWithTheShopOpenStaysWithinItsDrawCalls) {
    StartGame();
    Floor(1).Upgrade(false, false);  // something earns: every HUD button shows
    WindowMgr& windows = WindowMgr::Instance();
    windows.OpenWindow<MainWindow>();
    windows.OpenWindow<TopDataWindow>();
    windows.OpenWindow("ShopWindow");
    Seconds(1.0f);
    ASSERT_TRUE(windows.IsOpen("ShopWindow"));

    engine::UIOverlay overlay;
    engine::DrawList2D list;
    overlay.BuildOverlay(W(), list);
    engine::BatchedDrawList2D batched;
    list.BuildBatches(batched);
    EXPECT_LE(batched.batches.size(), kDrawCallGuard)
        << list.commands().size() << " commands of " << overlay.graphicsDrawn() << " graphics";
    RecordProperty("uiDrawCalls", static_cast<int>(batched.batches.size()));
    std::printf("UI draw calls with the shop open: %zu (%zu commands, %d graphics)\n",
                batched.batches.size(), list.commands().size(), overlay.graphicsDrawn());
}

// Two states interleaved: A B A B in separate spots merge into two calls; where the second A
// lies over the first B it must stay after it.
TEST(DrawListBatching, LaterCommandsJoinEarlierBatchesOnlyWhenNothingBetweenOverlaps) {
    engine::DrawList2D list;
    const engine::Material2D text = engine::Material2D::Text(0.4f);
    list.AddRect({0, 0, 10, 10}, engine::Color::white());
    list.AddTriangles(nullptr, {}, {}, text);
    const engine::Vertex2D quad[4] = {{{20, 0}, {0, 0}, engine::Color::white()},
                                      {{30, 0}, {1, 0}, engine::Color::white()},
                                      {{30, 10}, {1, 1}, engine::Color::white()},
                                      {{20, 10}, {0, 1}, engine::Color::white()}};
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    list.AddTriangles(nullptr, quad, kQuad, text);          // B at x 20..30
    list.AddRect({40, 0, 10, 10}, engine::Color::white());  // A elsewhere: joins the first A
    list.AddTriangles(nullptr, quad, kQuad, text);          // B again: joins the first B
    engine::BatchedDrawList2D batched;
    list.BuildBatches(batched);
    EXPECT_EQ(batched.batches.size(), 2u);

    list.AddRect({22, 2, 4, 4}, engine::Color::white());  // A over B: must be drawn after it
    list.BuildBatches(batched);
    ASSERT_EQ(batched.batches.size(), 3u);
    EXPECT_EQ(batched.batches[2].material, engine::Material2D{});
    EXPECT_EQ(batched.batches[2].indexCount, 6u);
}

// The cards of a list: a panel (A) with a label (B) on it, three times down the screen. The
// batches' outer bounds soon span the whole list, but no card overlaps another, so every
// panel joins the first panel's batch and every label the first label's: two draw calls.
TEST(DrawListBatching, CardsApartJoinTheBatchesOfTheCardsAbove) {
    engine::DrawList2D list;
    const engine::Material2D text = engine::Material2D::Text(0.4f);
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int card = 0; card < 3; ++card) {
        const float y = 100.0f * static_cast<float>(card);
        list.AddRect({0, y, 200, 80}, engine::Color::white());
        const engine::Vertex2D label[4] = {{{10, y + 10}, {0, 0}, engine::Color::white()},
                                           {{190, y + 10}, {1, 0}, engine::Color::white()},
                                           {{190, y + 40}, {1, 1}, engine::Color::white()},
                                           {{10, y + 40}, {0, 1}, engine::Color::white()}};
        list.AddTriangles(nullptr, label, kQuad, text);
    }
    engine::BatchedDrawList2D batched;
    list.BuildBatches(batched);
    ASSERT_EQ(batched.batches.size(), 2u);
    EXPECT_EQ(batched.batches[0].indexCount, 18u);  // the panels, drawn first
    EXPECT_EQ(batched.batches[1].material, text);

    // A badge over the first card's label: it must stay above that label.
    list.AddRect({150, 20, 30, 30}, engine::Color::white());
    list.BuildBatches(batched);
    ASSERT_EQ(batched.batches.size(), 3u);
    EXPECT_EQ(batched.batches[2].indexCount, 6u);
}

// The floor panels of the tower: a canvas each (its own sort key), a panel (A) and a label (B)
// on each. Canvases apart on screen batch as one list would; where a later canvas lies over an
// earlier one's label, its panel stays after that label.
TEST(DrawListBatching, CanvasesApartShareBatchesAcrossSortKeys) {
    const engine::Material2D text = engine::Material2D::Text(0.4f);
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    const auto panels = [&](engine::DrawList2D& list, float step) {
        for (int canvas = 0; canvas < 4; ++canvas) {
            const float y = step * static_cast<float>(canvas);
            list.SetSortKey(canvas);
            list.AddRect({0, y, 200, 80}, engine::Color::white());
            const engine::Vertex2D label[4] = {{{10, y + 10}, {0, 0}, engine::Color::white()},
                                               {{190, y + 10}, {1, 0}, engine::Color::white()},
                                               {{190, y + 40}, {1, 1}, engine::Color::white()},
                                               {{10, y + 40}, {0, 1}, engine::Color::white()}};
            list.AddTriangles(nullptr, label, kQuad, text);
        }
    };
    engine::DrawList2D apart;
    panels(apart, 100.0f);
    engine::BatchedDrawList2D batched;
    apart.BuildBatches(batched);
    ASSERT_EQ(batched.batches.size(), 2u);
    EXPECT_EQ(batched.batches[0].indexCount, 24u);
    EXPECT_EQ(batched.batches[1].material, text);

    engine::DrawList2D stacked;  // each panel over the label of the one before
    panels(stacked, 20.0f);
    stacked.BuildBatches(batched);
    EXPECT_EQ(batched.batches.size(), 8u);
}

}  // namespace
