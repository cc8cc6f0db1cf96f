// Canvases seen through a camera: the screen-space camera plane and world-space panels.

#include <gtest/gtest.h>

#include <cmath>

#include "GuiTestSupport.h"
#include "engine/gfx/Camera.h"
#include "engine/gui/Button.h"
#include "engine/gui/UIOverlay.h"

namespace engine::testing_gui {
namespace {

constexpr Vector2 kCentre{375, 667};

class CameraCanvasTest : public GuiTest {
protected:
    void SetUp() override {
        GameObject& rig = world.CreateGameObject("Main Camera");
        camera = &rig.AddComponent<Camera>();
        camera->SetIsMain(true);
        camera->SetFieldOfView(60);
    }
    Camera* camera = nullptr;
};

TEST_F(CameraCanvasTest, CameraCanvasFillsTheViewAtItsPlaneDistance) {
    camera->transform().SetPosition({3, 4, -5});
    camera->transform().SetEulerAngles({0, 30, 0});
    Canvas& canvas = MakeCanvas("Normal");
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(camera);
    canvas.SetPlaneDistance(100);
    Layout();
    RectTransform& root = *canvas.rectTransform();
    const Vector3 expected = camera->transform().position() + camera->transform().forward() * 100;
    EXPECT_NEAR((root.position() - expected).magnitude(), 0.0f, 1e-3f);
    const auto corners = root.GetWorldCorners();
    const Vector3 bottomLeft = camera->WorldToScreenPoint(corners[0]);
    const Vector3 topRight = camera->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(bottomLeft.x, 0.0f, 0.05f);
    EXPECT_NEAR(bottomLeft.y, 0.0f, 0.05f);
    EXPECT_NEAR(bottomLeft.z, 100.0f, 1e-3f);
    EXPECT_NEAR(topRight.x, 750.0f, 0.05f);
    EXPECT_NEAR(topRight.y, 1334.0f, 0.05f);
    // The layout is still in reference units, and the pointer finds what is drawn there.
    EXPECT_NEAR(root.rect().width, 750.0f, 1e-3f);
    Image& button = MakeImage("Button", root, {200, 0}, {100, 100});
    Layout();
    EXPECT_EQ(events.Raycast(kCentre + Vector2{200, 0}).gameObject, &button.gameObject());
    EXPECT_EQ(events.Raycast(kCentre).gameObject, nullptr);
}

TEST_F(CameraCanvasTest, OverlaysDrawAndCatchThePointerAboveCameraCanvases) {
    Canvas& cameraCanvas = MakeCanvas("Camera", 10);
    cameraCanvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    cameraCanvas.SetWorldCamera(camera);
    Canvas& overlay = MakeCanvas("Overlay", 0);
    Image& under = MakeImage("Under", cameraCanvas.transform(), {0, 0}, {100, 100});
    Image& over = MakeImage("Over", overlay.transform(), {0, 0}, {100, 100});
    Layout();
    EXPECT_EQ(events.Raycast(kCentre).gameObject, &over.gameObject());
    over.gameObject().SetActive(false);
    EXPECT_EQ(events.Raycast(kCentre).gameObject, &under.gameObject());
}

// A floor panel in the scene: 65 canvas units per scene unit, 10 units in front of the camera.
class WorldCanvasTest : public CameraCanvasTest {
protected:
    void SetUp() override {
        CameraCanvasTest::SetUp();
        canvas = &MakeCanvas("FactoryUI", 0, false);
        canvas->SetRenderMode(RenderMode::WorldSpace);
        RectTransform& root = *canvas->rectTransform();
        root.SetSizeDelta({650, 260});
        root.SetPosition({0, 0, 10});
        root.SetLocalScale(Vector3::one() / 65.0f);
        image = &MakeImage("btnUpgrade", root, {-195, 0}, {130, 130});
        button = &image->gameObject().AddComponent<Button>();
        button->onClick().AddListener(UIAction([this] { ++clicks; }));
        Frame();
    }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(WorldCanvasTest, TapsOnTheProjectedPanelReachItsButtons) {
    // The button's centre is 3 units left of the panel's centre.
    const Vector2 onButton = ScreenOf({-3, 0, 10});
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events.IsPointerOverUI());
    Tap(ScreenOf({3, 0, 10}));  // on the panel, away from the button
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(events.IsPointerOverUI());  // the panel root has no graphic

    // Tilted away, the button moves on screen and the pointer follows it.
    canvas->transform().SetEulerAngles({0, 40, 0});
    Layout();
    Tap(ScreenOf(image->transform().position()));
    EXPECT_EQ(clicks, 2);
}

TEST_F(WorldCanvasTest, PanelsBehindTheCameraAreNeitherHitNorHitThrough) {
    camera->transform().SetEulerAngles({0, 180, 0});
    Layout();
    EXPECT_EQ(events.Raycast(kCentre).gameObject, nullptr);
    std::vector<RaycastResult> all;
    events.RaycastAll({375, 667}, all);
    EXPECT_TRUE(all.empty());
}

TEST_F(WorldCanvasTest, DrawsThroughTheCamera) {
    UIOverlay overlay;
    DrawList2D list;
    overlay.BuildOverlay(world, list);
    ASSERT_EQ(list.vertices().size(), 4u);
    const Vector2 expected = ScreenOf({-4, -1, 10});  // the button's bottom-left corner
    EXPECT_NEAR(list.vertices()[0].position.x, expected.x, 1e-2f);
    EXPECT_NEAR(list.vertices()[0].position.y, expected.y, 1e-2f);

    // Without any camera a scene canvas cannot be placed on screen: it draws nothing.
    camera->SetEnabled(false);
    list.Clear();
    overlay.BuildOverlay(world, list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(events.Raycast(ScreenOf({-3, 0, 10})).gameObject, nullptr);
}

}  // namespace
}  // namespace engine::testing_gui
