// The showcase's UI without a window: the real World on the null renderer, pointer gestures
// pushed through the input queue (mouse and touch both arrive as the primary pointer, in
// bottom-left-origin pixels) and routed by the UI's own event system.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ShowcaseScreenMath.h"
#include "app/ShowcaseUi.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/gfx/GfxResources.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "engine/gui/UILayoutPass.h"
#include "engine/gui/UIOverlay.h"
#include "engine/platform/Showcase.h"
#include "engine/tween/TweenRunner.h"

namespace showcase_test {
namespace {

using app::ShowcaseUi;
using engine::RectTransform;

// Time is fed in by hand at this step, so durations below are counted in ticks and do not depend
// on how fast the machine runs.
constexpr float kFrame = 1.0f / 60;

// Screen rect of an element from its live layout (overlay world units are screen pixels).
Rect LiveRect(const engine::Transform& t) {
    // Corners 0 and 2 are opposite ones, the lower left and the upper right. The cast is
    // unchecked, so the transform passed in must be a RectTransform.
    const auto corners = static_cast<const RectTransform&>(t).GetWorldCorners();
    return Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}
Rect LiveRect(const engine::Component& c) {
    return LiveRect(c.transform());
}

// Each test gets a fresh fixture and so a fresh world. Tests act through pointer events and ticks,
// then read the result from the UI's parts.
class ShowcaseUiTest : public ::testing::Test {
protected:
    ShowcaseUiTest() {
        // The asset root is static state shared with other tests. It is set before anything is
        // built, so that sprites and fonts are looked up in the source assets.
        engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        engine::RegisterGfxLoaders();
        world.MakeCurrent();
        world.screen().SetSize(540, 960);
        render.AddOverlay(&overlay);
    }
    // The body of a destructor runs before the members go, so the world's objects are cleared
    // while the renderer, render system and overlay still exist.
    ~ShowcaseUiTest() override { world.Clear(); }

    // Leaves the UI at rest: half a second has been ticked, so a test starts from an opaque window
    // and a settled layout. The 3-D scene is built first, then the UI on top of it in the same
    // world.
    ShowcaseUi& Build() {
        engine::BuildShowcaseScene(world);
        ShowcaseUi& built = ShowcaseUi::Build(world);
        Run(0.5f);  // the window's fade-in is over
        return built;
    }
    void Frame() { world.Tick(kFrame); }
    // Runs whole frames until their sum reaches `seconds`, so a time between two frames is rounded
    // up: 0.02 s takes two ticks, 0.033 s in all.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            Frame();
        }
    }
    static Vector2 Centre(const engine::Component& c) { return LiveRect(c).center(); }
    // Press and release get a tick each, so the event system sees them in separate frames. A tap
    // therefore also moves running tweens on by two frames, which the fade checks below rely on.
    void Tap(Vector2 screen) {
        world.input().PushPointerDown(screen);
        Frame();
        world.input().PushPointerUp(screen);
        Frame();
    }
    // A press, `steps` moves of `step` pixels each, and a release where the pointer ends.
    void Drag(Vector2 from, Vector2 step, int steps) {
        world.input().PushPointerDown(from);
        Frame();
        // Each position is counted from `from`, not from the previous move, and each has its own
        // frame. The release repeats the last position, so letting go adds no movement.
        for (int i = 1; i <= steps; ++i) {
            world.input().PushPointerMove(from + step * static_cast<float>(i));
            Frame();
        }
        world.input().PushPointerUp(from + step * static_cast<float>(steps));
        Frame();
    }

    // The order of these members matters: the render system holds on to the world and the
    // renderer, so both must be constructed before it and destroyed after it.
    engine::World world;
    engine::NullRenderer renderer;
    engine::RenderSystem render{world, renderer};
    engine::UIOverlay overlay;
};

// Compares the live layout with ScreenMath, a separate calculation of the same rects. The first
// two sizes share one aspect ratio at double the scale; 1280 x 720 is landscape and checks the
// scaler on a different shape.
TEST_F(ShowcaseUiTest, LayoutLandsWhereTheScalerMathPutsIt) {
    ShowcaseUi& ui = Build();
    const auto& p = ui.parts();
    for (Vector2 size : {Vector2{540, 960}, Vector2{1080, 1920}, Vector2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        world.screen().SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        // The layout pass is run directly, so rects follow the new size without a tick that would
        // also move animations on.
        engine::UILayoutPass::Run(world);
        const ScreenMath m(size);
        auto expectRect = [&](const Rect& live, const Rect& units, const char* what) {
            const Rect want = m.ToScreen(units);
            EXPECT_NEAR(live.x, want.x, 0.5f) << what;
            EXPECT_NEAR(live.y, want.y, 0.5f) << what;
            EXPECT_NEAR(live.width, want.width, 0.5f) << what;
            EXPECT_NEAR(live.height, want.height, 0.5f) << what;
        };
        expectRect(LiveRect(*p.barFill), m.BarFill(), "bar fill");
        expectRect(LiveRect(*p.addButton), m.OnCanvas(L::kAddButton), "+ button");
        expectRect(LiveRect(*p.windowTitle), m.WindowTitle(), "window title");
        expectRect(LiveRect(*p.list->viewport()), m.Viewport(), "list viewport");
        const engine::Transform& content = *p.list->content();
        // Must stop the test on failure, since the loop below fetches children by index up to 19.
        ASSERT_EQ(content.childCount(), L::kCardCount);
        for (int card : {0, 5, 19}) {
            expectRect(LiveRect(*content.GetChild(card)), m.Card(card), "card");
        }
        // Every part of the reference area stays on screen.
        const Rect screen{0, 0, size.x, size.y};
        const engine::Component* parts[] = {p.coinText,   p.diamondText, p.addButton,
                                            p.newsButton, p.resetButton, p.closeButton};
        for (const engine::Component* part : parts) {
            const Rect r = LiveRect(*part);
            // The upper edges are compared with <= so that a part lying flush with the screen's
            // edge still counts as on screen.
            EXPECT_TRUE(screen.Contains(r.min()) && r.xMax() <= size.x && r.yMax() <= size.y)
                << part->gameObject().name();
        }
    }
}

// Follows one full load: from 4 crates, six taps reach 10, and the seventh empties the bar and
// pays.
TEST_F(ShowcaseUiTest, PlusFillsTheBarAndAFullBarShipsForCoins) {
    ShowcaseUi& ui = Build();
    const auto& p = ui.parts();
    EXPECT_EQ(ui.crates(), 4);
    EXPECT_FLOAT_EQ(p.barFill->fillAmount(), 0.4f);
    EXPECT_EQ(p.barLabel->text(), "Crates 4 / 10");

    Tap(Centre(*p.addButton));
    // The count and the label change with the tap itself, while the fill amount is only compared
    // after its tween has had kFillSeconds and a margin to end.
    EXPECT_EQ(ui.crates(), 5);
    EXPECT_EQ(p.barLabel->text(), "Crates 5 / 10");
    Run(ShowcaseUi::kFillSeconds + 0.1f);
    EXPECT_NEAR(p.barFill->fillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(p.barShine->fillAmount(), 0.5f, 1e-4f);  // the gloss follows the fill

    // The taps come back to back without waiting for the fill, so all five must count: 5 + 5 = 10.
    for (int i = 0; i < 5; ++i) {
        Tap(Centre(*p.addButton));
    }
    Run(ShowcaseUi::kFillSeconds + 0.1f);
    EXPECT_EQ(ui.crates(), 10);
    EXPECT_NEAR(p.barFill->fillAmount(), 1.0f, 1e-4f);
    EXPECT_EQ(p.barLabel->text(), "Full! Tap + to ship");
    // Filling the bar pays nothing yet; the coins are still the starting amount.
    EXPECT_EQ(p.coinText->text(), "12,500");

    Tap(Centre(*p.addButton));  // ships the load
    Run(ShowcaseUi::kFillSeconds + 0.1f);
    EXPECT_EQ(ui.crates(), 0);
    EXPECT_NEAR(p.barFill->fillAmount(), 0.0f, 1e-4f);
    // Adds kCoinsPerShipment to the starting 12,500. The label must read 13,000, so the constant
    // has to be 500 for both checks to hold.
    EXPECT_DOUBLE_EQ(ui.coins(), 12500 + ShowcaseUi::kCoinsPerShipment);
    EXPECT_EQ(p.coinText->text(), "13,000");
}

// A click needs its release on the button as well: the pointer goes down on the centre and comes
// up 200 px below it, so the count must stay at 4.
TEST_F(ShowcaseUiTest, PressThatSlidesOffThePlusButtonAddsNothing) {
    ShowcaseUi& ui = Build();
    const Vector2 on = Centre(*ui.parts().addButton);
    world.input().PushPointerDown(on);
    Frame();
    world.input().PushPointerMove(on + Vector2{0, -200});
    Frame();
    world.input().PushPointerUp(on + Vector2{0, -200});
    Frame();
    EXPECT_EQ(ui.crates(), 4);
}

TEST_F(ShowcaseUiTest, DraggingTheListScrollsItsContentAndItSpringsBackPastTheEnds) {
    ShowcaseUi& ui = Build();
    engine::ScrollRect& list = *ui.parts().list;
    RectTransform& content = *list.content();
    // The content need not start at zero, so every distance below is measured from this resting
    // position.
    const float start = content.anchoredPosition().y;
    const Vector2 middle = LiveRect(*list.viewport()).center();
    const ScreenMath m({540, 960});

    // Up by 150 px: the cards follow the finger, less the drag threshold (10 px) and the
    // step that crossed it.
    world.input().PushPointerDown(middle);
    Frame();
    for (int i = 1; i <= 10; ++i) {
        world.input().PushPointerMove(middle + Vector2{0, 15.0f * i});
        Frame();
    }
    EXPECT_TRUE(list.isDragging());
    const float dragged = content.anchoredPosition().y - start;
    // The pointer moves in pixels but anchoredPosition is in canvas units, hence the division by
    // the scale. Of 150 px, up to 10 may be lost to the threshold and 15 to the step crossing it,
    // leaving at least 125.
    EXPECT_GT(dragged, (150.0f - 10 - 15) / m.scale);
    EXPECT_LE(dragged, 150.0f / m.scale + 0.5f);
    world.input().PushPointerUp(middle + Vector2{0, 150});
    Frame();
    Run(1.0f);
    const float scrolled = content.anchoredPosition().y - start;
    EXPECT_GT(scrolled, 100.0f);  // it stays scrolled (and glides on a little)
    // The content can scroll by as much as it is taller than the viewport. After a second of
    // gliding it must not rest beyond that end.
    const float range = content.rect().height - list.viewport()->rect().height;
    EXPECT_LE(scrolled, range + 0.5f);

    // Pulled down past the top, it springs back to the top once let go.
    Drag(middle, {0, -40}, 10);
    Run(1.5f);
    EXPECT_NEAR(content.anchoredPosition().y, start, 1.0f);
    // A normalized position of 1 is the top of the list and 0 the bottom.
    EXPECT_NEAR(list.verticalNormalizedPosition(), 1.0f, 0.01f);
}

TEST_F(ShowcaseUiTest, NewsAndTheCrossFadeTheWindowOutAndNewsBringsItBack) {
    ShowcaseUi& ui = Build();
    engine::CanvasGroup& window = *ui.parts().window;
    ASSERT_TRUE(ui.windowOpen());
    EXPECT_FLOAT_EQ(window.alpha(), 1.0f);

    Tap(Centre(*ui.parts().newsButton));
    // The logical state flips at once and the picture follows: after the tap's two frames the
    // window counts as closed, though it is still partly visible.
    EXPECT_FALSE(ui.windowOpen());
    EXPECT_GT(window.alpha(), 0.0f);  // fading, not gone at once
    EXPECT_LT(window.alpha(), 1.0f);
    // Raycasts are off from the start of the fade, so a vanishing window no longer catches taps
    // meant for what lies behind it.
    EXPECT_FALSE(window.blocksRaycasts());
    Run(ShowcaseUi::kFadeSeconds + 0.1f);
    EXPECT_FALSE(window.gameObject().activeSelf());

    Tap(Centre(*ui.parts().newsButton));
    EXPECT_TRUE(ui.windowOpen());
    // The object must be active again from the start of the fade-in, or nothing of it would be
    // seen.
    EXPECT_TRUE(window.gameObject().activeSelf());
    EXPECT_LT(window.alpha(), 1.0f);
    Run(ShowcaseUi::kFadeSeconds + 0.1f);
    EXPECT_FLOAT_EQ(window.alpha(), 1.0f);

    Tap(Centre(*ui.parts().closeButton));
    Run(ShowcaseUi::kFadeSeconds + 0.1f);
    EXPECT_FALSE(ui.windowOpen());
    EXPECT_FALSE(window.gameObject().activeSelf());

    // Reopened in the middle of a fade-out it turns round and comes back.
    Tap(Centre(*ui.parts().newsButton));
    Run(ShowcaseUi::kFadeSeconds + 0.1f);
    // The window is fully open here, so this tap closes it. The next one arrives after 40 % of the
    // fade time plus the tap's own frames, before the fade-out has ended.
    Tap(Centre(*ui.parts().newsButton));
    Run(ShowcaseUi::kFadeSeconds * 0.4f);
    Tap(Centre(*ui.parts().newsButton));
    Run(ShowcaseUi::kFadeSeconds + 0.1f);
    // If the interrupted fade-out still ran to its end, it would switch the window off here, long
    // after it was reopened.
    EXPECT_TRUE(window.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(window.alpha(), 1.0f);
}

TEST_F(ShowcaseUiTest, ResetEmptiesTheBarAndScrollsTheListToTheTop) {
    ShowcaseUi& ui = Build();
    engine::ScrollRect& list = *ui.parts().list;
    Drag(LiveRect(*list.viewport()).center(), {0, 20}, 10);
    Run(1.0f);
    // Proves that the drag really moved the list away from the top; otherwise the last check would
    // pass even if Reset did nothing to it.
    ASSERT_LT(list.verticalNormalizedPosition(), 0.9f);
    Tap(Centre(*ui.parts().resetButton));
    Run(ShowcaseUi::kFillSeconds + 0.1f);
    EXPECT_EQ(ui.crates(), 0);
    EXPECT_NEAR(ui.parts().barFill->fillAmount(), 0.0f, 1e-4f);
    EXPECT_NEAR(list.verticalNormalizedPosition(), 1.0f, 0.01f);
}

// The UI brings its own event system and tween runner, and both must go with its object. The
// checks come one tick after Destroy.
TEST_F(ShowcaseUiTest, OwnsPointerRoutingAndTweensOnlyWhileItLives) {
    ShowcaseUi& ui = Build();
    EXPECT_NE(engine::EventSystem::current(), nullptr);
    EXPECT_NE(engine::TweenRunner::Of(world), nullptr);
    world.Destroy(ui.gameObject());
    Frame();
    EXPECT_EQ(engine::EventSystem::current(), nullptr);
    EXPECT_EQ(engine::TweenRunner::Of(world), nullptr);
    Run(0.1f);  // frames go on without them
}

TEST_F(ShowcaseUiTest, InstallHandsTheBuilderToTheEngineShowcase) {
    // The hook outlives a single test, so it is emptied first. Only then does a filled hook prove
    // that Install set it.
    engine::SetShowcaseUi({});
    ShowcaseUi::Install();
    ASSERT_TRUE(engine::ShowcaseUi());
    engine::ShowcaseUi()(world, render);
    EXPECT_NE(world.FindObjectOfType<ShowcaseUi>(), nullptr);
}

TEST_F(ShowcaseUiTest, MissingArtIsLoggedAndTheUiStillWorks) {
    // An assets folder without sprites or fonts; the repository's comes back afterwards.
    struct EmptyAssets {
        // The root is swapped in the constructor and put back in the destructor, so it is restored
        // however the test is left.
        EmptyAssets() {
            const auto empty = std::filesystem::path(HW_BINARY_DIR) / "showcase_no_assets";
            std::filesystem::create_directories(empty);
            Use(empty);
        }
        ~EmptyAssets() { Use(HW_SOURCE_ASSETS_DIR); }
        static void Use(const std::filesystem::path& root) {
            engine::Resources::SetRoot(root);
            // Without dropping both caches, art loaded by an earlier test would still be found and
            // nothing would be missing. On the way back it keeps the empty results from reaching
            // later tests.
            engine::Resources::ClearCache();
            engine::SpriteAtlas::ClearCache();
        }
    } emptyAssets;
    engine::LogCapture log;
    ShowcaseUi& ui = ShowcaseUi::Build(world);
    Run(0.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Showcase: no sprite \"button_green\""));
    Tap(Centre(*ui.parts().addButton));
    EXPECT_EQ(ui.crates(), 5);
    Tap(Centre(*ui.parts().newsButton));
    EXPECT_FALSE(ui.windowOpen());
    // Clears the world before emptyAssets is destroyed at the end of the scope, so no UI object is
    // left when the caches are dropped.
    world.Clear();
}

}  // namespace
}  // namespace showcase_test
