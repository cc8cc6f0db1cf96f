// A body switched off (a pooled object put away, a collider or Rigidbody disabled) keeps what
// it built out of the simulation and makes it anew when switched on: it must come back exactly
// as a body built for the first time would, at its new size, and go for good with its object.

#include <memory>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class ParkingTest : public PhysicsTest {};

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// Where `ball` is after each of `frames` frames of `w`.
std::vector<Pose> Throw(World& w, Rigidbody& ball, int frames) {
    w.MakeCurrent();
    std::vector<Pose> poses;
    for (int i = 0; i < frames; ++i) {
        w.Tick(0.02f);  // one physics step a frame in both worlds
        poses.push_back({ball.position(), ball.rotation()});
    }
    return poses;
}

void Launch(Rigidbody& ball) {
    ball.SetPosition({0.5f, 2.0f, -1.0f});
    ball.SetRotation(Quaternion::Euler(10, 20, 30));
    ball.SetVelocity({2.0f, 1.0f, 0.5f});
    ball.SetAngularVelocity({0.0f, 3.0f, 5.0f});
}

TEST_F(ParkingTest, ABodyBackFromThePoolMovesExactlyAsAFreshOne) {
    // Here: a ball that has lived (fallen, turned kinematic, been put away) comes back dynamic.
    Floor();
    Rigidbody& used = Ball("Used", {3, 4, 0});
    used.SetInterpolation(RigidbodyInterpolation::Interpolate);
    Frames(30);
    used.SetIsKinematic(true);
    used.MovePosition({1, 1, 1});
    Frames(2);
    used.gameObject().SetActive(false);
    Frames(5);
    used.gameObject().SetActive(true);
    used.SetIsKinematic(false);
    Launch(used);

    // There: a world whose ball is built for the first time at that moment.
    World fresh;
    fresh.MakeCurrent();
    PhysicsWorld freshPhysics{fresh};
    GameObject& floor = fresh.CreateGameObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    GameObject& ball = fresh.CreateGameObject("New");
    ball.transform().SetPosition({3, 4, 0});
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    Rigidbody& made = ball.AddComponent<Rigidbody>();
    made.SetInterpolation(RigidbodyInterpolation::Interpolate);
    Launch(made);

    const std::vector<Pose> a = Throw(world, used, 120);
    const std::vector<Pose> b = Throw(fresh, made, 120);
    ASSERT_LT(a.back().position.y, 0.6f) << "it landed and rolls";
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].position, b[i].position) << "frame " << i;
        ASSERT_EQ(a[i].rotation, b[i].rotation) << "frame " << i;
    }
    world.MakeCurrent();
}

TEST_F(ParkingTest, AColliderResizedWhileOffComesBackAtItsNewSize) {
    Floor();
    Rigidbody& ball = Ball("Ball", {0, 0.5f, 0});
    Frames(30);
    auto& sphere = *ball.GetComponent<SphereCollider>();
    ball.gameObject().SetActive(false);
    sphere.SetRadius(1.0f);
    ball.gameObject().SetActive(true);
    Frames(60);
    EXPECT_NEAR(ball.position().y, 1.0f, 0.05f) << "resting on its new radius";

    sphere.SetEnabled(false);
    ball.transform().SetLocalScale({2, 2, 2});
    sphere.SetEnabled(true);
    ball.SetPosition({0, 2.5f, 0});
    Frames(60);
    EXPECT_NEAR(ball.position().y, 2.0f, 0.05f) << "and at its new scale";
}

TEST_F(ParkingTest, APutAwayObjectGoesForGoodWhenDestroyed) {
    Floor();
    Rigidbody& ball = Ball("Ball", {0, 3, 0});
    Frames(5);
    ball.gameObject().SetActive(false);
    world.Destroy(ball.gameObject());
    Frames(1);
    EXPECT_EQ(physics.collisionObjectCount(), 1) << "the floor alone";

    // A new object (perhaps where the old one was in memory) gets a body of its own size.
    Rigidbody& next = Ball("Next", {0, 3, 0}, 0.25f);
    Frames(90);
    EXPECT_NEAR(next.position().y, 0.25f, 0.05f);

    // A collider destroyed while its object is away: the object comes back without it.
    next.gameObject().SetActive(false);
    world.Destroy(*next.GetComponent<SphereCollider>());
    Frames(1);
    next.gameObject().SetActive(true);
    EXPECT_EQ(physics.collisionObjectCount(), 2) << "the floor and a body without a shape";
    Frames(30);
    EXPECT_LT(next.position().y, 0.0f) << "nothing holds it on the floor any more";
}

}  // namespace
}  // namespace physics_test
