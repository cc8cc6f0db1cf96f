// The test creative's screenshots (taken by the real executable under Xvfb, see
// CMakeLists.txt) probed where the creative's own layout puts its parts: the same creative is
// built headless at the same screen size and the screen rects of its "Test ad" label, its
// countdown, its progress bar, its close button and the banner strip are looked up in the
// shots. While the countdown runs there is no close button; once it has ended the close
// button is there and the bar is empty; the banner is a strip along the bottom edge.

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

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

namespace {

using engine::Rect;
using engine::Vector2;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Rgb {
    float r, g, b;
};

class Screenshot {
public:
    explicit Screenshot(const std::string& name) {
        const std::string path = std::string(HW_ADSHOT_DIR) + "/" + name;
        pixels_.reset(stbi_load(path.c_str(), &width_, &height_, &channels_, 3));
    }
    bool ok() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The colour at a screen point (origin bottom left), 0..1.
    Rgb At(Vector2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, width_ - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, height_ - 1);
        const unsigned char* c = pixels_.get() + 3 * ((height_ - 1 - y) * width_ + x);
        return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
    }
    // The spread of luminance over a rect: 0 for a flat patch.
    float Contrast(const Rect& r) const {
        float low = 1.0f;
        float high = 0.0f;
        for (float y = r.y + 0.5f; y < r.yMax(); y += 1.0f) {
            for (float x = r.x + 0.5f; x < r.xMax(); x += 1.0f) {
                const Rgb c = At({x, y});
                const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
                low = std::min(low, l);
                high = std::max(high, l);
            }
        }
        return high - low;
    }
    // The mean difference of two shots over a rect, 0..1.
    float Difference(const Screenshot& other, const Rect& r) const {
        double sum = 0;
        int count = 0;
        for (float y = r.y + 0.5f; y < r.yMax(); y += 1.0f) {
            for (float x = r.x + 0.5f; x < r.xMax(); x += 1.0f) {
                const Rgb a = At({x, y});
                const Rgb b = other.At({x, y});
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                ++count;
            }
        }
        return count > 0 ? static_cast<float>(sum / (3.0 * count)) : 0.0f;
    }

private:
    struct Free {
        void operator()(unsigned char* p) const { stbi_image_free(p); }
    };
    std::unique_ptr<unsigned char, Free> pixels_;
    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
};

bool Near(Rgb c, Rgb want, float tolerance = 0.12f) {
    return std::abs(c.r - want.r) < tolerance && std::abs(c.g - want.g) < tolerance &&
           std::abs(c.b - want.b) < tolerance;
}

Rect ScreenRect(const engine::Transform& t) {
    const auto c = static_cast<const engine::RectTransform&>(t).GetWorldCorners();
    return Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y),
                        std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y));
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

    static void ExpectShot(const Screenshot& shot, const char* name) {
        ASSERT_TRUE(shot.ok()) << "no screenshot " << name;
        ASSERT_EQ(shot.width(), kWidth);
        ASSERT_EQ(shot.height(), kHeight);
    }

private:
    static inline Layout* layout_ = nullptr;
};

constexpr Rgb kBadge{0.93f, 0.27f, 0.24f};
constexpr Rgb kBar{0.26f, 0.6f, 0.95f};
constexpr Rgb kBarBack{0.85f, 0.84f, 0.8f};
constexpr Rgb kBanner{1.0f, 0.8f, 0.22f};

TEST_F(AdShot, WhileTheCountdownRunsTheLabelAndCountdownShowAndThereIsNoCloseButton) {
    const Screenshot shot("ad_counting.png");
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
    const Screenshot counting("ad_counting.png");
    const Screenshot done("ad_done.png");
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
    const Screenshot shot("ad_banner.png");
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
