#include "engine/anim/Path.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "tests/common/ExpectNear.h"

namespace engine {
namespace {

// A conveyor: 3 along local x, then 4 along local z; the object stands at (1, 0, 0).
class ConveyorPath : public ::testing::Test {
protected:
    ConveyorPath() {
        object.transform().SetPosition({1, 0, 0});
        path.SetPoints({{0, 0, 0}, {3, 0, 0}, {3, 0, 4}});
    }
    World world;
    GameObject& object = world.CreateGameObject("Path");
    Path& path = object.AddComponent<Path>();
};

TEST_F(ConveyorPath, QueriesByDistanceAreInWorldSpaceAndStopAtTheEnds) {
    EXPECT_FLOAT_EQ(path.length(), 7.0f);
    ExpectNear(path.GetPointAtDistance(2.0f), {3, 0, 0});
    ExpectNear(path.GetPointAtDistance(5.0f), {4, 0, 2});
    ExpectNear(path.GetPointAtDistance(-3.0f), {1, 0, 0});
    ExpectNear(path.GetPointAtDistance(12.0f), {4, 0, 4});
    ExpectNear(path.GetDirectionAtDistance(1.0f), {1, 0, 0});
    ExpectNear(path.GetDirectionAtDistance(99.0f), {0, 0, 1});
    // Looking along the direction, upright.
    const Quaternion r = path.GetRotationAtDistance(1.0f);
    ExpectNear(r * Vector3::forward(), {1, 0, 0});
    ExpectNear(r * Vector3::up(), {0, 1, 0});
}

TEST_F(ConveyorPath, ClosestDistanceToWorldPoints) {
    struct Case {
        Vector3 point;
        float distance;
    };
    const Case cases[] = {
        {{2, 1, 0}, 1.0f},        // above the first leg
        {{5, 0, 2}, 5.0f},        // beside the second leg
        {{-4, 0, 0}, 0.0f},       // before the start
        {{4, 3, 9}, 7.0f},        // beyond the end
        {{3.8f, 0, 0.3f}, 3.3f},  // near the corner, nearer the second leg
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(path.GetClosestDistanceAlongPath(c.point), c.distance, 1e-4f)
            << c.point.x << "," << c.point.y << "," << c.point.z;
    }
    // Steering as the conveyor does: nearest distance, then the direction there.
    ExpectNear(path.GetDirectionAtDistance(path.GetClosestDistanceAlongPath({5, 0, 2})), {0, 0, 1});
}

TEST_F(ConveyorPath, FractionsLoop) {
    ExpectNear(path.GetPointAtFraction(0.5f), {4, 0, 0.5f});
    ExpectNear(path.GetPointAtFraction(1.25f), path.GetPointAtFraction(0.25f));
    ExpectNear(path.GetPointAtFraction(1.25f, EndOfPath::Stop), {4, 0, 4});
    ExpectNear(path.GetDirectionAtFraction(0.9f), {0, 0, 1});
}

TEST_F(ConveyorPath, FollowsTheObjectWhenItMovesTurnsOrScales) {
    object.transform().SetPosition({0, 2, 0});
    ExpectNear(path.GetPointAtDistance(3.0f), {3, 2, 0});
    object.transform().SetEulerAngles({0, 90, 0});  // local x becomes world -z
    ExpectNear(path.GetPointAtDistance(3.0f), {0, 2, -3});
    ExpectNear(path.GetDirectionAtDistance(1.0f), {0, 0, -1});
    object.transform().SetLocalScale({2, 2, 2});
    EXPECT_FLOAT_EQ(path.length(), 14.0f);
    // A parent's move counts too.
    GameObject& parent = world.CreateGameObject("Factory");
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetLocalPosition({0, 0, 0});
    object.transform().SetLocalRotation(Quaternion::identity());
    object.transform().SetLocalScale(Vector3::one());
    parent.transform().SetPosition({0, 0, 50});
    ExpectNear(path.GetPointAtDistance(0.0f), {0, 0, 50});
}

TEST_F(ConveyorPath, ClosedCatmullRomPath) {
    path.SetPoints({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}});
    path.SetClosed(true);
    path.SetType(PathType::CatmullRom);
    path.SetResolution(12);
    ExpectNear(path.GetPointAtFraction(0.0f), {1, 0, 0});
    ExpectNear(path.GetPointAtFraction(1.0f), {1, 0, 0});  // a loop ends where it starts
    // Through the corners, bulging out: longer than the square, shorter than the circle
    // through its corners.
    EXPECT_GT(path.length(), 8.0f);
    EXPECT_LT(path.length(), 2.0f * 3.14159265f * std::sqrt(2.0f));
}

TEST(PathWithoutPoints, AnswersWithTheObjectsOwnPlace) {
    World world;
    GameObject& object = world.CreateGameObject("Empty");
    object.transform().SetPosition({7, 0, 0});
    Path& path = object.AddComponent<Path>();
    EXPECT_EQ(path.length(), 0.0f);
    EXPECT_EQ(path.GetPointAtDistance(1.0f), (Vector3{7, 0, 0}));
    EXPECT_EQ(path.GetPointAtFraction(0.5f), (Vector3{7, 0, 0}));
    ExpectNear(path.GetDirectionAtDistance(1.0f), Vector3::forward());
    EXPECT_EQ(path.GetClosestDistanceAlongPath({1, 2, 3}), 0.0f);
}

}  // namespace
}  // namespace engine
