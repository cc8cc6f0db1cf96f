/*
 * Checks how a camera maps between screen and world, how the main camera is chosen and how clip
 * planes are kept in order. Each test starts with a 540 x 960 screen and a camera at (1, 8, -10)
 * turned towards the origin, so the expected pixels follow from that size and position.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/gfx/Camera.h"

namespace engine {
namespace {

struct CameraFixture : ::testing::Test {
    World world;
    Camera* camera = nullptr;
    // The position is set before LookAt because the direction to the origin depends on it. The
    // camera belongs to its game object in world, so the plain pointer is valid while that object
    // lives.
    void SetUp() override {
        world.screen().SetSize(540, 960);
        GameObject& o = world.CreateGameObject("cam");
        o.transform().SetPosition({1, 8, -10});
        o.transform().LookAt({0, 0, 0});
        camera = &o.AddComponent<Camera>();
        camera->SetFieldOfView(50);
    }
};

TEST_F(CameraFixture, ScreenAndWorldPointsRoundTrip) {
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{2, 1, 3}, Vector3{-4, 0.5f, -2}}) {
        // The z of a screen point is its depth, and the way back needs it to pick one point along
        // the ray.
        Vector3 s = camera->WorldToScreenPoint(p);
        Vector3 back = camera->ScreenToWorldPoint(s);
        EXPECT_TRUE(Vector3::Approximately(back, p, 1e-3f)) << p.x << " " << p.y << " " << p.z;
    }
    // The point looked at is in the middle of the screen.
    Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270.0f, 0.05f);
    EXPECT_NEAR(centre.y, 480.0f, 0.05f);
    // The origin lies on the view axis, so its depth is the full distance: sqrt(1 + 64 + 100),
    // about 12.85.
    EXPECT_NEAR(centre.z, (Vector3{1, 8, -10}).magnitude(), 1e-3f);
}

TEST_F(CameraFixture, RaysGoThroughTheScreenPoint) {
    Vector3 target{3, 0, 2};
    Vector3 s = camera->WorldToScreenPoint(target);
    Ray ray = camera->ScreenPointToRay(Vector2{s.x, s.y});
    // Where the ray meets y = 0.
    float t = -ray.origin.y / ray.direction.y;
    EXPECT_TRUE(Vector3::Approximately(ray.GetPoint(t), target, 1e-3f));
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
}

TEST_F(CameraFixture, ViewportRectAndOrthographicViews) {
    camera->SetRect({0.5f, 0, 0.5f, 1});
    // The rect is in fractions of the screen: 0.5 * 540 gives a left edge and a width of 270. The
    // middle of that half is 270 + 135 = 405, as checked next.
    EXPECT_EQ(camera->pixelRect(), (Rect{270, 0, 270, 960}));
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).x, 405.0f, 0.05f);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    Vector3 s = camera->WorldToScreenPoint({2, 0, 1});
    EXPECT_TRUE(Vector3::Approximately(camera->ScreenToWorldPoint(s), {2, 0, 1}, 1e-3f));
    Ray ray = camera->ScreenPointToRay(Vector2{300, 100});
    // Orthographic rays are parallel, so even a pixel away from the centre looks straight along
    // forward.
    EXPECT_TRUE(Vector3::Approximately(ray.direction, camera->transform().forward(), 1e-5f));
}

TEST_F(CameraFixture, MainIsTheMarkedCameraElseTheLowestDepth) {
    GameObject& o = world.CreateGameObject("second");
    Camera& second = o.AddComponent<Camera>();
    second.SetDepth(-1);
    EXPECT_EQ(Camera::main(world), &second);
    // The mark outweighs depth: camera wins although second has the lower depth. Once its object
    // is inactive it no longer counts, and the choice goes back to second.
    camera->SetIsMain(true);
    EXPECT_EQ(Camera::main(world), camera);
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(world), &second);
    World other;
    EXPECT_EQ(Camera::main(other), nullptr);
}

TEST_F(CameraFixture, ClipPlanesStayOrdered) {
    // Values that can't be used are adjusted, not stored as given: near stays above zero and far
    // stays beyond near.
    camera->SetNearClipPlane(-5);
    EXPECT_GT(camera->nearClipPlane(), 0.0f);
    camera->SetFarClipPlane(0);
    EXPECT_GT(camera->farClipPlane(), camera->nearClipPlane());
}

}  // namespace
}  // namespace engine
