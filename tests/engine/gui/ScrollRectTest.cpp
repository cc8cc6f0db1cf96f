// Scroll views: dragging, clamping, elastic springs, inertia and normalized positions.

#include <gtest/gtest.h>

#include <functional>

#include "GuiTestSupport.h"
#include "engine/gui/ContentSizeFitter.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/ScrollRect.h"

namespace engine::testing_gui {
namespace {

constexpr Vector2 kCentre{375, 667};

// A 400 x 400 viewport centred on the screen with a 400 x 1200 list pinned to its top.
class ScrollRectTest : public GuiTest {
protected:
    void SetUp() override {
        Canvas& canvas = MakeCanvas("Canvas", 0, false);
        Image& image = MakeImage("Scroll", canvas.transform(), {0, 0}, {400, 400});
        image.gameObject().AddComponent<RectMask2D>();
        view = static_cast<RectTransform*>(&image.transform());
        content =
            &MakeRect("Content", image.transform(), {0, 0}, {0, 1200}, {0, 1}, {1, 1}, {0.5f, 1});
        scroll = &image.gameObject().AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        Frame();
    }
    float Y() const { return content->anchoredPosition().y; }
    void Drag(float dy, int steps) {
        Down(kCentre);
        for (int i = 1; i <= steps; ++i) {
            Move(kCentre + Vector2{0, dy * static_cast<float>(i) / static_cast<float>(steps)});
        }
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            Frame();
        }
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointer) {
    Drag(300, 6);
    EXPECT_NEAR(Y(), 300.0f, 1e-3f);
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_EQ(content->anchoredPosition().x, 0.0f);  // horizontal scrolling is off
    Up(kCentre + Vector2{0, 300});
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollRectTest, SmallMovesBelowTheThresholdDoNotScroll) {
    Drag(6, 2);
    EXPECT_EQ(Y(), 0.0f);
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollRectTest, InertiaGlidesOnAndSlowsDown) {
    Drag(400, 8);  // 50 units per frame at 60 frames per second
    Up(kCentre + Vector2{0, 400});
    const float released = Y();
    const float speed = scroll->velocity().y;
    EXPECT_GT(speed, 1000.0f);
    Run(0.5f);
    EXPECT_GT(Y(), released + 100.0f);
    EXPECT_LT(scroll->velocity().y, speed * 0.5f);  // 0.135 per second: well under half
    Run(5.0f);
    EXPECT_EQ(scroll->velocity().y, 0.0f);  // ended by hitting the end and springing back
    EXPECT_NEAR(Y(), 800.0f, 0.5f);

    scroll->SetInertia(false);
    content->SetAnchoredPosition({0, 300});
    Drag(100, 4);
    Up(kCentre + Vector2{0, 100});
    Run(0.5f);
    EXPECT_NEAR(Y(), 400.0f, 1e-3f);  // without inertia it stops where it was let go
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
    Drag(-200, 4);  // pull the top of the list down, past the top edge
    EXPECT_LT(Y(), 0.0f);
    EXPECT_GT(Y(), -200.0f);  // rubber band: less than the pull
    Up(kCentre + Vector2{0, -200});
    Run(1.0f);
    EXPECT_NEAR(Y(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEdges) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Drag(-200, 4);
    EXPECT_EQ(Y(), 0.0f);
    Up(kCentre + Vector2{0, -200});
    content->SetAnchoredPosition({0, 700});
    Drag(400, 4);
    EXPECT_NEAR(Y(), 800.0f, 1e-3f);
    Up(kCentre + Vector2{0, 400});
    Run(1.0f);
    EXPECT_NEAR(Y(), 800.0f, 1e-3f);

    scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    content->SetAnchoredPosition({0, 2000});
    Run(0.5f);
    EXPECT_EQ(Y(), 2000.0f);
}

TEST_F(ScrollRectTest, NormalizedPositionMapsTheScrollRange) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);  // top in view
    content->SetAnchoredPosition({0, 800});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Y(), 600.0f, 1e-3f);
    Vector2 reported{-1, -1};
    scroll->AddValueChangedListener([&](Vector2 v) { reported = v; });
    scroll->SetNormalizedPosition({0.0f, 1.0f});
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    EXPECT_NEAR(reported.y, 1.0f, 1e-5f);

    // A listener added by a listener hears from the next change on.
    int late = 0;
    int early = 0;
    scroll->AddValueChangedListener([&](Vector2) {
        if (++early == 1) {
            for (int i = 0; i < 8; ++i) {
                scroll->AddValueChangedListener([&](Vector2) { ++late; });
            }
        }
    });
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    scroll->SetVerticalNormalizedPosition(0.75f);
    EXPECT_EQ(early, 2);
    EXPECT_EQ(late, 8);
    EXPECT_NEAR(reported.y, 0.75f, 1e-5f);

    // A list shorter than the view rests at its pivot's edge and cannot be scrolled away.
    content->SetSizeDelta({0, 100});
    content->SetAnchoredPosition({0, -150});
    Run(1.0f);
    EXPECT_NEAR(Y(), 0.0f, 0.5f);
}

// A list at rest keeps its bounds between frames; whatever changes them must still be seen:
// the list's size, the view's size, the list moved by other code, the list's parent resized.
TEST_F(ScrollRectTest, AListAtRestFollowsChangesToItsBounds) {
    struct Case {
        const char* what;
        std::function<void()> change;
        float settlesAt;
    };
    const Case cases[] = {
        {"the list shrinks",
         [this] {
             content->SetSizeDelta({0, 600});
         },
         200},
        {"the view grows",
         [this] {
             view->SetSizeDelta({400, 1000});
         },
         200},
        {"the list is moved by a tween",
         [this] {
             const Vector3 local = content->localPosition();
             content->SetLocalPosition({local.x, local.y + 300, local.z});
         },
         800},
        {"the list's height follows the view",
         [this] {
             content->SetAnchors({0, 0}, {1, 1});
             content->SetSizeDelta({0, 0});
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetSizeDelta({0, 1200});
        view->SetSizeDelta({400, 400});
        content->SetAnchoredPosition({0, 800});  // the end of the list in view
        Run(0.5f);
        ASSERT_NEAR(Y(), 800.0f, 1e-3f);
        c.change();
        Run(1.0f);
        EXPECT_NEAR(Y(), c.settlesAt, 0.5f);
        EXPECT_EQ(scroll->velocity().y, 0.0f);
    }
}

TEST_F(ScrollRectTest, AListThatGrowsWhileShownScrollsToItsNewEnd) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    content->SetSizeDelta({0, 0});
    auto& fitter = content->gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto& grid = content->gameObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({400, 100});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(1);
    auto addRows = [&](int count) {
        for (int i = 0; i < count; ++i) {
            MakeRect("Row", *content, {0, 0}, {400, 100});
        }
        Run(0.5f);
    };
    auto dragToTheEnd = [&] {
        Drag(3000, 6);
        Up(kCentre + Vector2{0, 3000});
        Run(0.5f);
    };
    addRows(8);
    dragToTheEnd();
    EXPECT_NEAR(Y(), 400.0f, 1e-3f);
    // Rows added while the list rests at its end: it stays, and a drag reaches the new end.
    addRows(4);
    EXPECT_NEAR(Y(), 400.0f, 1e-3f);
    dragToTheEnd();
    EXPECT_NEAR(Y(), 800.0f, 1e-3f);
    // Rows taken away while at the end: the list comes back inside at once.
    for (int i = 0; i < 6; ++i) {
        world.Destroy(content->GetChild(content->childCount() - 1 - i)->gameObject());
    }
    Run(0.5f);
    EXPECT_NEAR(Y(), 200.0f, 1e-3f);
}

TEST_F(ScrollRectTest, AScrollViewMovedWithItsWindowKeepsItsList) {
    content->SetAnchoredPosition({0, 300});
    Run(0.2f);
    Vector2 reported{-1, -1};
    int changes = 0;
    scroll->AddValueChangedListener([&](Vector2 v) {
        reported = v;
        ++changes;
    });
    // The window slides in from the right, the way windows open.
    for (int i = 0; i <= 20; ++i) {
        view->SetAnchoredPosition({400.0f - 20.0f * static_cast<float>(i), 0});
        Frame();
    }
    EXPECT_EQ(Y(), 300.0f);
    EXPECT_EQ(changes, 0);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.625f, 1e-5f);
    // It still drags from where it came to rest.
    scroll->SetInertia(false);
    Drag(100, 4);
    Up(kCentre + Vector2{0, 100});
    EXPECT_NEAR(Y(), 400.0f, 1e-3f);
    EXPECT_GT(changes, 0);
    EXPECT_NEAR(reported.y, 1.0f - Y() / 800.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing_gui
