// Grid layout: cell placement from each start corner and axis, constraints, padding,
// alignment and preferred sizes (through a content size fitter).

#include <gtest/gtest.h>

#include <vector>

#include "GuiTestSupport.h"
#include "engine/gui/ContentSizeFitter.h"
#include "engine/gui/GridLayoutGroup.h"

namespace engine::testing_gui {
namespace {

class GridLayoutGroupTest : public GuiTest {
protected:
    void SetUp() override {
        Canvas& canvas = MakeCanvas("Canvas", 0, false);
        panel = &MakeRect("Panel", canvas.transform(), {0, 0}, {300, 300}, {0.5f, 0.5f},
                          {0.5f, 0.5f}, {0, 1});
        grid = &panel->gameObject().AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 20});
        for (int i = 0; i < 5; ++i) {
            std::string name = "c";
            name += std::to_string(i);  // appended: g++ 12 -O2 warns falsely on "c" + string
            cells.push_back(&MakeRect(name, *panel, {0, 0}, {1, 1}));
        }
    }
    // Top-left corner of a cell relative to the panel's top-left corner.
    Vector2 Cell(int i) const {
        const auto corners = cells[static_cast<size_t>(i)]->GetWorldCorners();
        const auto origin = panel->GetWorldCorners()[1];
        return {corners[1].x - origin.x, corners[1].y - origin.y};
    }
    RectTransform* panel = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> cells;
};

TEST_F(GridLayoutGroupTest, FillsRowsFromTheStartCorner) {
    struct Case {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        std::vector<Vector2> expected;  // top-left corners of cells 0, 1, 3
    };
    using C = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    // Flexible: 300 wide fits 2 columns of 100 + 10; 300 tall fits 4 rows of 50 + 20.
    const Case cases[] = {
        {C::UpperLeft, A::Horizontal, {{0, 0}, {110, 0}, {110, -70}}},
        {C::UpperRight, A::Horizontal, {{110, 0}, {0, 0}, {0, -70}}},
        {C::LowerLeft, A::Horizontal, {{0, -140}, {110, -140}, {110, -70}}},
        {C::UpperLeft, A::Vertical, {{0, 0}, {0, -70}, {0, -210}}},
    };
    for (const Case& c : cases) {
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetLayout();
        EXPECT_EQ(Cell(0), c.expected[0]) << static_cast<int>(c.corner);
        EXPECT_EQ(Cell(1), c.expected[1]) << static_cast<int>(c.corner);
        EXPECT_EQ(Cell(3), c.expected[2]) << static_cast<int>(c.corner);
        EXPECT_EQ(cells[0]->rect().size(), Vector2(100, 50));
    }
}

TEST_F(GridLayoutGroupTest, ConstraintsPaddingAlignmentAndInactiveChildren) {
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(1);
    grid->SetPadding({5, 0, 7, 0});
    cells[1]->gameObject().SetActive(false);  // hidden cells leave no gap
    grid->SetLayout();
    EXPECT_EQ(Cell(0), Vector2(5, -7));
    EXPECT_EQ(Cell(2), Vector2(5, -7 - 70));
    EXPECT_EQ(Cell(4), Vector2(5, -7 - 210));

    grid->SetPadding({});
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    grid->SetLayout();
    EXPECT_EQ(Cell(0), Vector2(100, 0));  // (300 - 100) / 2
}

TEST_F(GridLayoutGroupTest, FitterGrowsTheContentWithItsCells) {
    // A one-column list like the CEO column: its height follows the number of rows.
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(1);
    auto& fitter = panel->gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Layout();
    EXPECT_FLOAT_EQ(panel->rect().height, 5 * 50 + 4 * 20);
    cells[4]->gameObject().SetActive(false);
    Layout();
    EXPECT_FLOAT_EQ(panel->rect().height, 4 * 50 + 3 * 20);
    EXPECT_FLOAT_EQ(panel->rect().width, 300);  // horizontal fit left alone
    // What code reads to place things below the column: cell height plus spacing per row.
    EXPECT_EQ(grid->cellSize().y + grid->spacing().y, 70.0f);
}

}  // namespace
}  // namespace engine::testing_gui
