// The scene's small rules as tables: field of view by aspect ratio, the build timer's text and
// skip price, the level bar, the earnings text, the arc's ends and the idle animation draw.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FloorUI.h"
#include "game/scene/FxEarnProxy.h"
#include "game/scene/MyBezier.h"
#include "game/scene/ZooPlay.h"
#include "tests/game/model/ModelTestEnv.h"

namespace {

TEST(SceneRules, FieldOfViewFollowsTheAspectRatio) {
    struct Case {
        int width, height;
        float fov;
    };
    for (const Case& c : std::vector<Case>{{1080, 1920, 35},
                                           {1440, 1920, 30},
                                           {720, 1600, 40},
                                           {1080, 2520, 40},
                                           {700, 1000, 35}}) {
        EXPECT_EQ(CameraCtrl::FieldOfViewFor(static_cast<float>(c.width) / c.height), c.fov)
            << c.width << "x" << c.height;
    }
}

TEST(SceneRules, TheFramingFitsTheFrameBetweenTheHudBarsWithItsBottomOnTheLowerBar) {
    struct Case {
        int width, height;
    };
    for (const Case& c : std::vector<Case>{
             {540, 960}, {540, 1170}, {540, 1260}, {768, 1024}, {1280, 720}, {1920, 1080}}) {
        const float aspect = static_cast<float>(c.width) / c.height;
        const float fov = CameraCtrl::FieldOfViewFor(aspect);
        const engine::Vector2 hud = CameraCtrl::HudShares(c.width, c.height, 190.0f, 130.0f);
        const CameraCtrl::Frame f =
            CameraCtrl::FrameFor(aspect, fov, 14.5f, 22.0f, 14.0f, hud.x, hud.y, 2.3f, 44.0f);
        const float halfHeight = f.distance * std::tan(fov * 0.5f * 3.14159265f / 180.0f);
        const float band = 2.0f * halfHeight * (1.0f - hud.x - hud.y);
        const float across = 2.0f * halfHeight * aspect;
        // The frame's width fits, unless the camera would stand beyond the ray buttons' reach
        // (the narrowest phones then show a little less of the harbour beside the tower).
        if (f.distance < 44.0f) {
            EXPECT_GE(across, 14.5f - 0.01f) << c.width << "x" << c.height;
        }
        EXPECT_LE(f.distance, 44.0f) << c.width << "x" << c.height;
        if (aspect > 1.0f) {
            // A desktop window: the frame's width twice across; its top is left out.
            EXPECT_NEAR(across, 2.3f * 14.5f, 0.01f) << c.width << "x" << c.height;
        } else if (f.distance < 44.0f) {
            EXPECT_GE(band, 22.0f - 0.01f) << c.width << "x" << c.height;
        }
        // The frame's bottom edge (14 below the rig) sits on the bottom bar's top.
        const float bottomOnScreen = (-14.0f + f.drop) / halfHeight;  // -1..1
        EXPECT_NEAR(bottomOnScreen, -1.0f + 2.0f * hud.x, 1e-4f) << c.width << "x" << c.height;
    }
    // The bars' shares: a 750 x 1334 canvas scaled by the smaller ratio.
    const engine::Vector2 phone = CameraCtrl::HudShares(540, 960, 190.0f, 130.0f);
    EXPECT_NEAR(phone.x, 190.0f * (960.0f / 1334.0f) / 960.0f, 1e-5f);
    const engine::Vector2 tall = CameraCtrl::HudShares(540, 1260, 190.0f, 130.0f);
    EXPECT_NEAR(tall.y, 130.0f * (540.0f / 750.0f) / 1260.0f, 1e-5f);
}

TEST(SceneRules, BuildTimerTextAndSkipPrice) {
    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{299.0, "0:04:59"},
                                           {26 * 3600.0, "26:00:00"},
                                           {450.0, "0:07:30"},
                                           {30.0, "0:00:30"},
                                           {-5.0, "0:00:00"}}) {
        EXPECT_EQ(FactoryUI::TimeText(c.seconds), c.text) << c.seconds;
    }
    EXPECT_EQ(FactoryUI::SkipPrice(10.0f, 0.25f), 40.0) << "5 x 7 whole minutes + 5";
    EXPECT_EQ(FactoryUI::SkipPrice(10.0f, 0.95f), 5.0);
}

TEST(SceneRules, TheLevelBarFillsWithinItsStep) {
    EXPECT_FLOAT_EQ(FloorUI::FillFor(1), 0.2f);
    EXPECT_FLOAT_EQ(FloorUI::FillFor(4), 0.8f);
    EXPECT_FLOAT_EQ(FloorUI::FillFor(5), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(FloorUI::FillFor(25), 1.0f);
}

TEST(SceneRules, TheEarningsTextShowsTheBoostOnASecondLine) {
    EXPECT_EQ(FxEarnProxy::EarnText(1200.0, 1.0f).find('\n'), std::string::npos);
    const std::string boosted = FxEarnProxy::EarnText(1200.0, 3.0f);
    EXPECT_EQ(boosted.substr(boosted.find('\n')), "\nx3");
    EXPECT_EQ(boosted[0], '+');
}

TEST(SceneRules, TheArcRunsFromItsSecondSampleToItsThirteenth) {
    const engine::Vector3 points[3] = {{0, 0, 0}, {0, 11, 3.5f}, {0, 6, 7}};
    const std::vector<engine::Vector3> track = MyBezier::GetTrackPoint(points);
    ASSERT_EQ(track.size(), 15u);
    EXPECT_EQ(track.front(), points[0]);
    EXPECT_EQ(track.back(), points[2]);
    const engine::Vector3 start = MyBezier::Interp(track, 0.0f);
    const engine::Vector3 end = MyBezier::Interp(track, 1.0f);
    EXPECT_NEAR((start - track[1]).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((end - track[13]).magnitude(), 0.0f, 1e-4f);
}

TEST(SceneRules, TheIdleAnimationPlaysAboveFifty) {
    int play = 0;
    for (int draw = 0; draw < 100; ++draw) {
        play += std::string(ZooPlay::TriggerFor(draw)) == "play" ? 1 : 0;
    }
    EXPECT_EQ(play, 49) << "51 to 99";
}

}  // namespace
