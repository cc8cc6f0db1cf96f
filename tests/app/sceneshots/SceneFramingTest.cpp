// The factory camera's framing at the screen shapes players bring: tall phones (9:16, 9:19.5,
// 9:21), a tablet (3:4) and a desktop window (16:9). The game boots headless at each size and
// the factory's key points (the ship's hull ends and deck, the export hatch, the conveyor's
// belt, the two lower floors' slabs, edge to edge) are projected with the scene camera: each
// must land on screen between the HUD's top bar and its bottom buttons, whose rects come from
// the live interface, and near enough for the storeys' ray buttons. On the desktop window the
// factory must fill a fair share of the width.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HeadlessSession.h"
#include "app/PrefsSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Rect.h"
#include "engine/gui/UILayoutPass.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryView.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/app/support/Screenshot.h"
#include "tests/common/CaseName.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

struct Size {
    int width;
    int height;
};
void PrintTo(const Size& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

// A rect of a window's node on the screen (pixels, origin bottom left).
Rect WindowRect(const std::string& window, const std::string& path) {
    BaseWindow* w = WindowMgr::Instance().FindLoaded(window);
    if (!w) {
        ADD_FAILURE() << window << " is not loaded";
        return {};
    }
    const engine::Transform* node = w->transform().Find(path);
    if (!node) {
        ADD_FAILURE() << window << " has no " << path;
        return {};
    }
    return shottest::ScreenRect(*node);
}

struct KeyPoint {
    std::string what;
    Vector3 world;
};

// The points a player must see at rest, in the world, from the factory on screen. The art
// frame (x along the tower's front, y up, -z toward the camera) is the hull's.
std::vector<KeyPoint> KeyPoints(FactoryView& view) {
    std::vector<KeyPoint> points;
    const engine::Transform& root = view.transform();
    const engine::Transform* hull = root.Find("fishShip/fishShip/Art");
    const engine::Transform* hatch = root.Find("fishShip/fishShip/export");
    const engine::Transform* belt = root.Find("Conveyor/Belt");
    if (!hull || !hatch || !belt || !view.FloorParent) {
        ADD_FAILURE() << "the factory lacks its ship, hatch, belt or floors";
        return points;
    }
    // The hull: 14 long, 4.5 across, deck at 1.6; its side toward the camera, from the end of
    // the forecastle to the end of the hatch's deck (the bow's and stern's tips may be cut on
    // the narrowest phones).
    points.push_back({"the ship's bow", hull->TransformPoint({-5.5f, 0.6f, -2.25f})});
    points.push_back({"the ship's stern", hull->TransformPoint({5.5f, 0.6f, -2.25f})});
    points.push_back({"the ship's deck", hull->TransformPoint({-3.0f, 1.6f, 0.0f})});
    points.push_back({"the export hatch", hatch->position()});
    points.push_back({"the conveyor's belt", belt->position()});
    const Vector3 right = hull->TransformDirection({1, 0, 0});
    const Vector3 front = hull->TransformDirection({0, 0, -1});
    for (int place = 1; place <= 2; ++place) {
        const Vector3 origin = view.FloorParent->TransformPoint(view.FloorPosition(place));
        const std::string floor = "floor " + std::to_string(place);
        points.push_back({floor + "'s left edge", origin - right * 4.5f + front * 3.0f});
        points.push_back({floor + "'s right edge", origin + right * 4.5f + front * 3.0f});
    }
    return points;
}

class SceneFraming : public ::testing::TestWithParam<Size> {};

TEST_P(SceneFraming, TheShipTheConveyorAndTheLowerFloorsShowBetweenTheHudBars) {
    const Size size = GetParam();
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    app::InstallTemporaryPrefs();
    app::HeadlessSession session(60, 1'800'000'000'000);
    session.world().screen().SetSize(size.width, size.height);
    ASSERT_TRUE(session.Boot("Main", 10.0));
    session.RunFrames(30);
    engine::UILayoutPass::Run(session.world());

    const engine::Camera* camera = CameraCtrl::Instance().m_camera;
    FactoryView* view = FactoryCtrl::Instance().CurrentView();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(view, nullptr);
    const Rect top = WindowRect("TopDataWindow", "Root/up");
    const Rect bottom = WindowRect("MainWindow", "Root/BG");
    ASSERT_GT(top.height, 0.0f);
    ASSERT_GT(bottom.height, 0.0f);
    const Rect free = Rect::MinMax(0, bottom.yMax(), static_cast<float>(size.width), top.y);

    float left = static_cast<float>(size.width);
    float right = 0.0f;
    for (const KeyPoint& point : KeyPoints(*view)) {
        const Vector3 s = camera->WorldToScreenPoint(point.world);
        EXPECT_GT(s.z, 0.0f) << point.what << " is behind the camera";
        // A storey takes taps through a ray of 50 units from the camera.
        EXPECT_LT(s.z, 50.0f) << point.what << " is beyond the ray buttons' reach";
        EXPECT_TRUE(free.Contains({s.x, s.y}))
            << point.what << " at (" << s.x << ", " << s.y << ") is outside the free area "
            << free.x << ".." << free.xMax() << " x " << free.y << ".." << free.yMax();
        left = std::min(left, s.x);
        right = std::max(right, s.x);
    }
    // The factory is the picture, not an island in the harbour: from the ship's bow to its
    // stern and the tower's sides, at least a third of the width.
    EXPECT_GE(right - left, size.width / 3.0f) << "the factory spans " << left << ".." << right;
}

INSTANTIATE_TEST_SUITE_P(AspectRatios, SceneFraming,
                         ::testing::Values(Size{540, 960}, Size{540, 1170}, Size{540, 1260},
                                           Size{768, 1024}, Size{1280, 720}),
                         casename::By([](const Size& s) {
                             return std::to_string(s.width) + "x" + std::to_string(s.height);
                         }));

}  // namespace
