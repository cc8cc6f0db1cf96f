// Scroll views: dragging, clamping, elastic springs, inertia and normalized positions.

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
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
        Image& view = MakeImage("Scroll", canvas.transform(), {0, 0}, {400, 400});
        view.gameObject().AddComponent<RectMask2D>();
        content =
            &MakeRect("Content", view.transform(), {0, 0}, {0, 1200}, {0, 1}, {1, 1}, {0.5f, 1});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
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

}  // namespace
}  // namespace engine::testing_gui
