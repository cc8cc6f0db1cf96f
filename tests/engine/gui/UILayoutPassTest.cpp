// The layout pass works only when something it reads has changed: steady frames and moves of
// the 3D scene lay nothing out, and every kind of change that matters is laid out in the next
// pass with the same result a full layout gives.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "engine/gfx/Font.h"
#include "engine/gui/ContentSizeFitter.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/Text.h"

namespace engine::testing_gui {
namespace {

class UILayoutPassTest : public GuiTest {
public:
    using GuiTest::Layout;
    using GuiTest::MakeRect;
    using GuiTest::world;

    void SetUp() override {
        canvas = &MakeCanvas("Canvas");
        panel = &MakeRect("Panel", canvas->transform(), {0, 0}, {300, 300}, {0.5f, 0.5f},
                          {0.5f, 0.5f}, {0, 1});
        grid = &panel->gameObject().AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        for (int i = 0; i < 4; ++i) {
            std::string name = "cell";
            name += std::to_string(i);
            cells.push_back(&MakeRect(name, *panel, {0, 0}, {1, 1}));
        }
        label = &MakeRect("Label", canvas->transform(), {0, -400}, {200, 40});
        text = &label->gameObject().AddComponent<Text>();
        text->SetFont(LoadFont());
        text->SetFontSize(30);
        text->SetText("1.5K");
        auto& fitter = label->gameObject().AddComponent<ContentSizeFitter>();
        fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
        prop = &world.CreateGameObject("Crate").transform();
        Layout();
        labelWidth = label->rect().width;
    }
    // Left edge of a cell relative to the panel's left edge, in canvas units.
    float CellX(int i) const {
        return cells[static_cast<size_t>(i)]->GetWorldCorners()[1].x -
               panel->GetWorldCorners()[1].x;
    }
    int LaidOut() const { return UILayoutPass::lastRun().canvasesLaidOut; }

    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> cells;
    RectTransform* label = nullptr;
    Text* text = nullptr;
    Transform* prop = nullptr;  // a 3D object beside the UI
    float labelWidth = 0.0f;
};

TEST_F(UILayoutPassTest, FramesInWhichNothingChangedDoNoLayoutWork) {
    Frame();  // the frame's own passes (pointer routing, and nothing drawn here)
    Layout();
    EXPECT_EQ(UILayoutPass::lastRun().rootCanvases, 1);
    EXPECT_EQ(LaidOut(), 0);

    // The 3D scene moves, turns and re-parents; its objects come and go.
    prop->SetLocalPosition({3, 1, 0});
    prop->SetLocalEulerAngles({0, 45, 0});
    Transform& child = world.CreateGameObject("Fish").transform();
    child.SetParent(prop);
    child.gameObject().SetActive(false);
    // A UI element moved by a tween keeps its place in the layout.
    cells[0]->SetLocalScale({1.2f, 1.2f, 1});
    label->SetAnchoredPosition({5, -400});
    text->SetText("1.5K");  // the same text
    Layout();
    EXPECT_EQ(LaidOut(), 0);
    Layout();
    EXPECT_EQ(LaidOut(), 0);
}

// One change that the layout reads, and what the next pass must make of it.
struct LayoutChange {
    const char* name;
    std::function<void(UILayoutPassTest&)> change;
    std::function<void(UILayoutPassTest&)> check;
};

void PrintTo(const LayoutChange& change, std::ostream* out) {
    *out << change.name;
}

class UILayoutChangeTest : public UILayoutPassTest,
                           public ::testing::WithParamInterface<LayoutChange> {};

TEST_P(UILayoutChangeTest, IsLaidOutInTheNextPassAndThenRests) {
    Layout();
    ASSERT_EQ(LaidOut(), 0);
    ASSERT_EQ(CellX(1), 100.0f);
    GetParam().change(*this);
    Layout();
    EXPECT_EQ(LaidOut(), 1);
    GetParam().check(*this);
    Layout();
    EXPECT_EQ(LaidOut(), 0);
}

using T = UILayoutPassTest;
const LayoutChange kChanges[] = {
    {"PanelNarrowsToOneColumn",
     [](T& t) {
         t.panel->SetSizeDelta({150, 300});
     },
     [](T& t) { EXPECT_EQ(t.CellX(1), 0.0f); }},
    {"CellHidden", [](T& t) { t.cells[0]->gameObject().SetActive(false); },
     [](T& t) { EXPECT_EQ(t.CellX(1), 0.0f); }},
    {"CellMovedToTheEnd", [](T& t) { t.cells[0]->SetAsLastSibling(); },
     [](T& t) { EXPECT_EQ(t.CellX(1), 0.0f); }},
    {"CellDestroyed", [](T& t) { t.world.Destroy(t.cells[0]->gameObject()); },
     [](T& t) { EXPECT_EQ(t.CellX(1), 0.0f); }},
    {"CellAddedInFront",
     [](T& t) {
         t.MakeRect("new", *t.panel, {0, 0}, {1, 1}).SetAsFirstSibling();
     },
     [](T& t) { EXPECT_EQ(t.CellX(0), 100.0f); }},
    {"WiderCells",
     [](T& t) {
         t.grid->SetCellSize({140, 50});
     },
     [](T& t) { EXPECT_EQ(t.CellX(1), 140.0f); }},
    {"GridSwitchedOffAndOn",
     [](T& t) {
         t.grid->SetEnabled(false);
         t.grid->SetCellSize({120, 50});
         t.Layout();
         t.grid->SetEnabled(true);
     },
     [](T& t) { EXPECT_EQ(t.CellX(1), 120.0f); }},
    {"LongerFittedText", [](T& t) { t.text->SetText("1.5K / 250.0K"); },
     [](T& t) { EXPECT_GT(t.label->rect().width, t.labelWidth * 2.0f); }},
    {"BiggerFont", [](T& t) { t.text->SetFontSize(60); },
     [](T& t) { EXPECT_GT(t.label->rect().width, t.labelWidth * 1.5f); }},
    {"WiderScreen", [](T& t) { t.world.screen().SetSize(1334, 750); },
     [](T& t) { EXPECT_LT(t.canvas->rectTransform()->rect().height, 1334.0f); }},
};
INSTANTIATE_TEST_SUITE_P(Changes, UILayoutChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<LayoutChange>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace engine::testing_gui
