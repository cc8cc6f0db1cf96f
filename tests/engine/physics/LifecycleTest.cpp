// Bodies come and go with their components and objects; the fixed step keeps its own clock.

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Follows the physics world's object count, ray hits and body poses while components and objects
// are switched off, destroyed or outlive the physics, and checks its step count against the time
// that frames bring. Most tests use the fixture's world: they build a scene, change one thing, run
// some frames and look again. The LifecycleOrderTest cases make their own World, because the order
// in which world, objects and physics come and go is what they test.
class LifecycleTest : public PhysicsTest {};

TEST_F(LifecycleTest, DeactivatingRemovesTheBodyAndReactivatingRestoresIt) {
    BoxCollider& floor = Floor();
    Rigidbody& ball = Ball("Ball", {0, 0.5f, 0});
    Frames(10);
    EXPECT_EQ(physics.collisionObjectCount(), 2);
    floor.gameObject().SetActive(false);
    EXPECT_EQ(physics.collisionObjectCount(), 1) << "at once, not at the next step";
    // The ray passes at x = 5, well clear of the ball, so the floor is all it could have hit.
    EXPECT_FALSE(RayHits({5, 5, 5}, {0, -1, 0}));
    Frames(25);
    EXPECT_LT(ball.transform().position().y, -0.5f) << "nothing holds the ball any more";

    ball.gameObject().SetActive(false);
    EXPECT_EQ(physics.collisionObjectCount(), 0);
    const Vector3 parked = ball.transform().position();
    Frames(10);
    EXPECT_EQ(ball.transform().position(), parked) << "an inactive body does not move";

    floor.gameObject().SetActive(true);
    // Speed and position are set while the ball is inactive and must hold when it returns. It then
    // falls from 2 and comes to rest at 0.5.
    ball.SetVelocity({0, 0, 0});
    ball.transform().SetPosition({0, 2, 0});
    ball.gameObject().SetActive(true);
    Frames(75);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
}

TEST_F(LifecycleTest, DestroyingRemovesAtTheEndOfTheFrame) {
    BoxCollider& floor = Floor();
    // The ball stands at x = 3, out of the way of the ray cast at x = 0 below.
    Ball("Ball", {3, 0.5f, 0});
    world.Destroy(floor.gameObject());
    // Unlike deactivating, destroying leaves the body in place until the frame ends.
    EXPECT_EQ(physics.collisionObjectCount(), 2);
    Frames(1);
    EXPECT_EQ(physics.collisionObjectCount(), 1);
    EXPECT_FALSE(RayHits({0, 5, 0}, {0, -1, 0}));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheRest) {
    // The ball is made without gravity, so it stays in the ray's path until the test turns gravity
    // on.
    Rigidbody& ball = Ball("Ball", {0, 5, 0}, 0.5f, false);
    world.Destroy(*ball.GetComponent<SphereCollider>());
    Frames(1);
    EXPECT_FALSE(RayHits({0, 10, 0}, {0, -1, 0})) << "no shape left";
    ball.SetUseGravity(true);
    Frames(10);
    EXPECT_LT(ball.transform().position().y, 5.0f) << "still a body that falls";
}

TEST_F(LifecycleTest, DisabledRigidbodyLeavesAStaticCollider) {
    Floor();
    Rigidbody& ball = Ball("Ball", {0, 3, 0});
    ball.SetEnabled(false);
    Frames(25);
    EXPECT_EQ(ball.transform().position(), Vector3(0, 3, 0));
    RaycastHit hit;
    ASSERT_TRUE(RayHits({0, 10, 0}, {0, -1, 0}, &hit));
    // The collider is still hit but belongs to no body, which is what makes it static.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    ball.SetEnabled(true);
    Frames(75);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
}

TEST_F(LifecycleTest, ColliderSwitchedOffFallsThroughAndBackOnStands) {
    Floor();
    Rigidbody& ball = Ball("Ball", {0, 0.5f, 0});
    auto& shape = *ball.GetComponent<SphereCollider>();
    Frames(10);
    shape.SetEnabled(false);
    Frames(10);
    EXPECT_LT(ball.transform().position().y, 0.4f);
    shape.SetEnabled(true);
    ball.SetVelocity({0, 0, 0});
    // The ball has sunk below its resting height, so it is lifted clear of the floor before its
    // landing is tested.
    ball.transform().SetPosition({0, 1, 0});
    Frames(50);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
}

TEST(LifecycleOrderTest, PhysicsMadeLaterTakesInWhatExistsAndDetachesWhenGone) {
    Physics::ResetForTests();
    World world;
    world.MakeCurrent();
    GameObject& ball = world.CreateGameObject("Ball");
    ball.transform().SetPosition({0, 5, 0});
    ball.AddComponent<SphereCollider>();
    auto& rb = ball.AddComponent<Rigidbody>();
    GameObject& inactive = world.CreateGameObject("Inactive");
    inactive.AddComponent<BoxCollider>();
    inactive.SetActive(false);
    {
        // The inner block ends the physics while the world and its components live on.
        PhysicsWorld physics(world);
        // The ball is taken in on construction; the inactive box is not counted until it is
        // activated.
        EXPECT_EQ(physics.collisionObjectCount(), 1);
        inactive.SetActive(true);
        EXPECT_EQ(physics.collisionObjectCount(), 2);
        world.Tick(0.02f);
        EXPECT_LT(ball.transform().position().y, 5.0f);
        rb.SetVelocity({1, 0, 0});
    }
    // Without physics the components keep their settings and the frame goes on.
    EXPECT_EQ(rb.velocity(), Vector3(1, 0, 0));
    const Vector3 parked = ball.transform().position();
    world.Tick(0.02f);
    EXPECT_EQ(ball.transform().position(), parked);
    // No step will come to carry out the move, so the Transform must show the target right after
    // the call.
    rb.MovePosition({2, 2, 2});
    EXPECT_EQ(ball.transform().position(), Vector3(2, 2, 2)) << "placed directly";
}

TEST(LifecycleOrderTest, ASecondPhysicsWorldForOneWorldStaysIdle) {
    // The capture has to exist before the second PhysicsWorld is made, since its constructor logs
    // the error.
    LogCapture capture;
    World world;
    PhysicsWorld first(world);
    PhysicsWorld second(world);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "already has a PhysicsWorld"));
    EXPECT_EQ(PhysicsWorld::Find(world), &first);
    world.CreateGameObject("Box").AddComponent<BoxCollider>();
    EXPECT_EQ(first.collisionObjectCount(), 1);
    EXPECT_EQ(second.collisionObjectCount(), 0);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    struct Case {
        const char* name;
        float frameSeconds;
        int frames;
        float timeScale;
        long long steps;
    };
    // A step is 0.02 s of game time. Six 60 Hz frames make 0.1 s, so 5 steps; ten frames of 0.02 s
    // at half speed also make 0.1 s and 5 steps. A frame of 0.25 s is worth 12.5 steps, of which 8
    // run.
    const std::vector<Case> cases = {
        {"one step per 50 Hz frame", 0.02f, 10, 1, 10},
        {"every other 100 Hz frame", 0.01f, 10, 1, 5},
        {"60 Hz frames leave time over", 1.0f / 60, 6, 1, 5},
        {"a long frame is capped at 8", 0.25f, 1, 1, 8},
        {"paused game time", 0.02f, 10, 0, 0},
        {"half speed", 0.02f, 10, 0.5f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case starts the step count at zero, with no time left over from the
        // case before.
        World w;
        PhysicsWorld p(w);
        w.time().SetTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) {
            w.Tick(c.frameSeconds);
        }
        EXPECT_EQ(p.stepCount(), c.steps);
    }
}

TEST_F(LifecycleTest, TimeBeyondTheCapIsDroppedNotOwed) {
    Frames(1, 0.25f);  // 12.5 steps due, 8 run
    EXPECT_EQ(physics.stepCount(), 8);
    // If the 4.5 steps left over were owed, 5.5 would be due in this frame and the count would
    // reach 13.
    Frames(1, 0.02f);
    EXPECT_EQ(physics.stepCount(), 9) << "no catching up on the dropped steps";
}

TEST_F(LifecycleTest, ChildCollidersNeverHitTheirParentsBody) {
    Floor();
    Rigidbody& cart = Ball("Cart", {0, 0.5f, 0});
    // The flag gets a collider but no Rigidbody of its own.
    GameObject& flag = world.CreateGameObject("Flag", &cart.transform());
    flag.AddComponent<BoxCollider>().SetSize({0.2f, 2, 0.2f});  // overlaps the ball
    Frames(25);
    // If the box pushed against the ball it overlaps, the cart would be off its resting height or
    // still moving, so both are checked.
    EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(cart.velocity().magnitude(), 0.0f, 0.05f);
}

}  // namespace
}  // namespace physics_test
