// The test creative's screenshots (taken by the real executable under Xvfb, see
// CMakeLists.txt) probed where the creative's own layout puts its parts: the same creative is
// built headless at the same screen size and the screen rects of its "Test ad" label, its
// countdown, its progress bar, its close button and the banner strip are looked up in the
// shots. While the countdown runs there is no close button; once it has ended the close
// button is there and the bar is empty; the banner is a strip along the bottom edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/gfx/Rect.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/gui/UILayoutPass.h"
#include "engine/platform/TestAdCreative.h"
#include "tests/app/support/Screenshot.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using shottest::ScreenRect;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// One of the shots TakeAdShots.cmake saved, by file name.
struct Shot : shottest::Screenshot {
    explicit Shot(const std::string& name)
        : shottest::Screenshot(std::string(HW_ADSHOT_DIR) + "/" + name) {}
};

bool Near(Color c, Color want, float tolerance = 0.12f) {
    return std::abs(c.r - want.r) < tolerance && std::abs(c.g - want.g) < tolerance &&
           std::abs(c.b - want.b) < tolerance;
}

Rect Inset(const Rect& r, float by) {
    return Rect::MinMax(r.x + by, r.y + by, r.xMax() - by, r.yMax() - by);
}

// The creative's parts where its layout puts them on a 540x960 screen.
struct Layout {
    Rect label, badge, countdown, bar, close, banner, bannerText;
};

Layout CreativeLayout() {
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    engine::World world;
    world.MakeCurrent();
    world.screen().SetSize(kWidth, kHeight);
    engine::TestAdCreative creative(world);
    engine::TestAdScreen screen;
    screen.format = engine::AdFormat::Rewarded;
    screen.closeVisible = true;
    creative.Open(screen, [] {});
    creative.ShowBanner([] {});
    engine::UILayoutPass::Run(world);
    engine::Transform& card = *creative.screenObject()->transform().Find("Card");
    Layout layout;
    layout.label = ScreenRect(*card.Find("Title"));
    layout.badge = ScreenRect(*card.Find("Badge"));
    layout.countdown = ScreenRect(creative.countdownText()->transform());
    layout.bar = ScreenRect(*card.Find("BarBack"));
    layout.close = ScreenRect(creative.closeButton()->transform());
    engine::Transform& strip = *creative.bannerObject()->transform().Find("Strip");
    layout.banner = ScreenRect(strip);
    layout.bannerText = ScreenRect(*strip.Find("Label"));
    return layout;
}

class AdShot : public ::testing::Test {
protected:
    static void SetUpTestSuite() { layout_ = new Layout(CreativeLayout()); }
    static void TearDownTestSuite() {
        delete layout_;
        layout_ = nullptr;
    }
    static const Layout& layout() { return *layout_; }

    static void ExpectShot(const Shot& shot, const char* name) {
        ASSERT_TRUE(shot.ok()) << "no screenshot " << name;
        ASSERT_EQ(shot.width(), kWidth);
        ASSERT_EQ(shot.height(), kHeight);
    }

private:
    static inline Layout* layout_ = nullptr;
};

constexpr Color kBadge{0.93f, 0.27f, 0.24f};
constexpr Color kBar{0.26f, 0.6f, 0.95f};
constexpr Color kBarBack{0.85f, 0.84f, 0.8f};
constexpr Color kBanner{1.0f, 0.8f, 0.22f};

TEST_F(AdShot, WhileTheCountdownRunsTheLabelAndCountdownShowAndThereIsNoCloseButton) {
    const Shot shot("ad_counting.png");
    ExpectShot(shot, "ad_counting.png");
    const Layout& l = layout();
    // The red "Test ad" badge with its white label on it.
    EXPECT_TRUE(Near(shot.At({l.badge.x + 6, l.badge.y + 6}), kBadge));
    EXPECT_GT(shot.Contrast(l.label), 0.4f) << "the \"Test ad\" label";
    EXPECT_GT(shot.Contrast(Inset(l.countdown, 10)), 0.4f) << "the countdown's digits";
    // A third of the way in, the bar is still full on the left and not yet on the right.
    const float barY = l.bar.center().y;
    EXPECT_TRUE(Near(shot.At({l.bar.x + 8, barY}), kBar));
    EXPECT_TRUE(Near(shot.At({l.bar.xMax() - 8, barY}), kBarBack));
    // No close button: the dark backdrop alone, flat.
    EXPECT_LT(shot.Contrast(l.close), 0.1f) << "a close button before the countdown ended";
    EXPECT_FALSE(Near(shot.At(l.banner.center()), kBanner)) << "no banner under the ad";
}

TEST_F(AdShot, WhenTheCountdownHasEndedTheCloseButtonAppears) {
    const Shot counting("ad_counting.png");
    const Shot done("ad_done.png");
    ExpectShot(counting, "ad_counting.png");
    ExpectShot(done, "ad_done.png");
    const Layout& l = layout();
    EXPECT_GT(done.Contrast(l.label), 0.4f) << "the \"Test ad\" label";
    EXPECT_GT(done.Contrast(Inset(l.close, 4)), 0.4f) << "the close button's X";
    EXPECT_GT(done.Difference(counting, Inset(l.countdown, 10)), 0.02f)
        << "the countdown shows another number";
    EXPECT_TRUE(Near(done.At({l.bar.x + 8, l.bar.center().y}), kBarBack)) << "the bar is empty";
}

TEST_F(AdShot, TheBannerIsAStripAlongTheBottomEdge) {
    const Shot shot("ad_banner.png");
    ExpectShot(shot, "ad_banner.png");
    const Layout& l = layout();
    EXPECT_NEAR(l.banner.y, 0.0f, 0.5f);
    EXPECT_NEAR(l.banner.width, kWidth, 0.5f);
    for (float x : {l.banner.x + 4, l.banner.xMax() - 4}) {
        EXPECT_TRUE(Near(shot.At({x, l.banner.y + 4}), kBanner)) << "strip at x " << x;
        EXPECT_TRUE(Near(shot.At({x, l.banner.yMax() - 4}), kBanner)) << "strip at x " << x;
    }
    EXPECT_FALSE(Near(shot.At({l.banner.center().x, l.banner.yMax() + 12}), kBanner))
        << "the strip ends at its height";
    EXPECT_GT(shot.Contrast(Inset(l.bannerText, 4)), 0.4f) << "the banner's \"Test ad\" text";
    EXPECT_FALSE(Near(shot.At({l.badge.x + 6, l.badge.y + 6}), kBadge, 0.05f))
        << "the full-screen ad has closed";
}

}  // namespace
