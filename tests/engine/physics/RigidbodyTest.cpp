// Rigid bodies: gravity, the axes Bullet shares with our transforms, kinematic moves and the
// velocity they report, frozen axes, and the pose going both ways between body and Transform.

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"
#include "tests/common/ExpectNear.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// The same length as a default frame of Frames(), so Frames(1) runs one physics step and a
// velocity is the distance of one step divided by this.
constexpr float kStep = 0.02f;

class RigidbodyTest : public PhysicsTest {};

// ---- Gravity and axes

TEST_F(RigidbodyTest, GravityPullsAlongMinusY) {
    Rigidbody& ball = Ball("Ball", {1, 10, 2});
    Frames(50);  // one second
    const Vector3 p = ball.transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, 2.0f, 1e-4f);
    // Velocity is updated before position, so 50 steps drop 9.81 * 0.02 * 0.02 * (50 * 51 / 2) =
    // 5.00 instead of the exact 4.905. The tolerance has to cover that 0.1.
    EXPECT_NEAR(10.0f - p.y, 0.5f * 9.81f, 0.15f);  // semi-implicit steps drop a bit more
    ExpectNear(ball.velocity(), {0, -9.81f, 0}, 0.01f);
}

TEST_F(RigidbodyTest, GravityCanBeSwitchedOffAndOnPerBody) {
    Rigidbody& floating = Ball("Floating", {0, 10, 0}, 0.5f, false);
    Frames(25);
    ExpectNear(floating.transform().position(), {0, 10, 0}, 1e-5f);
    floating.SetUseGravity(true);
    Frames(25);
    // 25 steps of 0.02 s give 9.81 * 0.5 = 4.905, just past the bound. Gravity that started a few
    // steps late would fail here.
    EXPECT_LT(floating.velocity().y, -4.8f);
    // Off again mid-fall: it keeps the speed it has (no drag), it no longer speeds up.
    floating.SetUseGravity(false);
    // Read after the switch, so the check also covers the ten steps in which gravity must add
    // nothing.
    const Vector3 v = floating.velocity();
    Frames(10);
    ExpectNear(floating.velocity(), v, 1e-4f);
}

TEST_F(RigidbodyTest, ProjectGravityCanChange) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    Physics::SetGravity({2, 0, 0});
    Frames(50);
    // One second at 2 units per second squared gives 2 along X. The zero expected in Y shows that
    // the new gravity replaces the old one instead of adding to it.
    ExpectNear(ball.velocity(), {2, 0, 0}, 0.01f);
}

TEST_F(RigidbodyTest, TurnedByEuler0900ABodyFacesPlusX) {
    // A long box along its local Z, turned a quarter about Y: forward is +X for the Transform,
    // and Bullet puts the box's length along X too.
    GameObject& beam = world.CreateGameObject("Beam");
    beam.transform().SetEulerAngles({0, 90, 0});
    beam.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 4});
    auto& rb = beam.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    Frames(2);
    ExpectNear(beam.transform().forward(), {1, 0, 0}, 1e-5f);
    RaycastHit hit;
    ASSERT_TRUE(RayHits({5, 0, 0}, {-1, 0, 0}, &hit));
    // Half the length, 4 / 2 = 2, is now met along X, and half the width, 0.1, along Z. If body
    // and Transform disagreed on the turn, the two numbers would be swapped.
    EXPECT_NEAR(hit.point.x, 2.0f, 1e-3f);
    ExpectNear(hit.normal, {1, 0, 0}, 1e-4f);
    ASSERT_TRUE(RayHits({0, 0, 5}, {0, 0, -1}, &hit));
    EXPECT_NEAR(hit.point.z, 0.1f, 1e-3f);
}

TEST_F(RigidbodyTest, SpinAboutPlusYTurnsLikeEulerY) {
    // A quarter turn a second about +Y, for a second: the same as Euler(0, 90, 0).
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.5f, false);
    // Drag would slow the spin and leave it short of the quarter turn, which needs the full PI / 2
    // radians per second for 50 steps of 0.02 s.
    ball.SetAngularDrag(0);
    ball.SetAngularVelocity({0, Mathf::PI / 2, 0});
    Frames(50);
    ExpectNear(ball.transform().forward(), {1, 0, 0}, 1e-3f);
}

// ---- Resting on the floor, per shape

TEST_F(RigidbodyTest, EachShapeRestsOnTheFloorAtItsSize) {
    // restingY is the height of the object's origin, not of its lowest point. A sphere of radius
    // 0.5 centred 1 above the origin rests with its centre at 0.5, so the origin ends at -0.5,
    // below the floor's top. In the combined body the sphere's lowest point is 0.4 - 0.2 = 0.2
    // above the origin, so the box alone touches the floor.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        float restingY;
    };
    const std::vector<Case> cases = {
        {"sphere r 0.5", [](GameObject& o) { o.AddComponent<SphereCollider>().SetRadius(0.5f); },
         0.5f},
        {"box 1 x 0.4 x 1",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>().SetSize({1, 0.4f, 1});
         },
         0.2f},
        {"upright capsule h 2",
         [](GameObject& o) {
             auto& c = o.AddComponent<CapsuleCollider>();
             c.SetRadius(0.3f);
             c.SetHeight(2);
         },
         1.0f},
        {"capsule lying along X",
         [](GameObject& o) {
             auto& c = o.AddComponent<CapsuleCollider>();
             c.SetRadius(0.3f);
             c.SetDirection(CapsuleCollider::Axis::X);
         },
         0.3f},
        {"sphere centred 1 above the origin",
         [](GameObject& o) {
             auto& s = o.AddComponent<SphereCollider>();
             s.SetRadius(0.5f);
             s.SetCenter({0, 1, 0});
         },
         -0.5f},
        {"sphere scaled twice",
         [](GameObject& o) {
             o.transform().SetLocalScale({2, 2, 2});
             o.AddComponent<SphereCollider>().SetRadius(0.5f);
         },
         1.0f},
        {"box and sphere as one body",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>().SetSize({1, 0.4f, 1});
             auto& s = o.AddComponent<SphereCollider>();
             s.SetRadius(0.2f);
             s.SetCenter({0, 0.4f, 0});
         },
         0.2f},
    };
    Floor();
    // Seven objects 2.5 apart stand from x = -8 to x = 7, inside the floor's half width of 10 and
    // clear of one another. More cases need a wider floor or a smaller gap.
    float x = -8;
    for (const Case& c : cases) {
        GameObject& o = world.CreateGameObject(c.name);
        o.transform().SetPosition({x, 2, 0});
        x += 2.5f;
        c.add(o);
        // Keeps the upright capsule from tipping over and the off-centre shapes from rolling,
        // either of which would change the resting height.
        o.AddComponent<Rigidbody>().SetFreezeRotation(true);
    }
    Frames(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Objects are looked up by case name, so two cases with the same name would check one
        // object twice.
        GameObject* o = world.Find(c.name);
        ASSERT_NE(o, nullptr);
        EXPECT_NEAR(o->transform().position().y, c.restingY, 0.03f);
        // The height alone could be met in passing; the low speed shows that the body has come to
        // rest.
        EXPECT_NEAR(o->GetComponent<Rigidbody>()->velocity().magnitude(), 0.0f, 0.05f);
    }
}

// ---- Kinematic moves

TEST_F(RigidbodyTest, KinematicMoveReportsTheVelocityItImplies) {
    Rigidbody& mover = KinematicBall("Mover", {0, 0, 0});
    // The target is only stored here. The Transform stays where it is until a physics step carries
    // the body there, and the velocity is then 1 / 0.02 = 50.
    mover.MovePosition({1, 0, 0});
    EXPECT_EQ(mover.transform().position(), Vector3(0, 0, 0)) << "moves in the physics step";
    Frames(1);
    ExpectNear(mover.transform().position(), {1, 0, 0}, 1e-5f);
    ExpectNear(mover.velocity(), {1 / kStep, 0, 0}, 0.01f);
    // No move in the next frame: it stands, and says so.
    Frames(1);
    ExpectNear(mover.transform().position(), {1, 0, 0}, 1e-5f);
    ExpectNear(mover.velocity(), {0, 0, 0}, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicMoveIsSpreadOverTheFramesSteps) {
    // A 3-step frame moves 6 units: 2 per step, so it passes the thin zone at x = 2 that a
    // single jump would skip.
    StaticBox("Gate", {2, 0, 0}, {0.2f, 2, 2}, true);
    // The zone spans x from 1.9 to 2.1 and the ball is only 0.05 in radius, so it has to stop
    // inside the zone to be seen. The steps end at 2, 4 and 6.
    Rigidbody& mover = KinematicBall("Mover", {0, 0, 0}, 0.05f);
    Record(mover.gameObject(), "r");
    mover.MovePosition({6, 0, 0});
    Frames(1, 3 * kStep);
    EXPECT_EQ(physics.stepCount(), 3);
    ExpectNear(mover.transform().position(), {6, 0, 0}, 1e-5f);
    // The velocity is that of one step, 2 / 0.02 = 100, and not the whole frame's 6 units over a
    // single step.
    ExpectNear(mover.velocity(), {2 / kStep, 0, 0}, 0.01f);
    EXPECT_EQ(log, std::vector<std::string>{"Mover.r<Gate"});
}

TEST_F(RigidbodyTest, KinematicMoveWaitsForAStepWhenTheFrameHasNone) {
    Rigidbody& mover = KinematicBall("Mover", {0, 0, 0});
    mover.MovePosition({1, 0, 0});
    // Half a step of time is kept for later. The second half frame completes it, and the move that
    // was waiting is carried out then rather than lost.
    Frames(1, kStep / 2);
    EXPECT_EQ(physics.stepCount(), 0);
    EXPECT_EQ(mover.transform().position(), Vector3(0, 0, 0));
    Frames(1, kStep / 2);
    EXPECT_EQ(physics.stepCount(), 1);
    ExpectNear(mover.transform().position(), {1, 0, 0}, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicTurnReportsAngularVelocity) {
    Rigidbody& mover = KinematicBall("Mover", {0, 0, 0});
    mover.MoveRotation(Quaternion::Euler(0, 9, 0));
    Frames(1);
    ExpectNear(mover.transform().eulerAngles(), {0, 9, 0}, 1e-3f);
    // 9 degrees are 0.157 radians, covered in one 0.02 s step: about 7.85 radians per second. The
    // result is in radians although the turn was given in degrees.
    ExpectNear(mover.angularVelocity(), {0, 9 * Mathf::Deg2Rad / kStep, 0}, 0.01f);
}

TEST_F(RigidbodyTest, MovingAKinematicTransformIsAMove) {
    Rigidbody& mover = KinematicBall("Mover", {0, 0, 0});
    // Writing the Transform of a kinematic body counts as movement over the next step, here 0.5 /
    // 0.02 = 25. The test below shows the contrast: SetPosition on the Rigidbody jumps without any
    // velocity.
    mover.transform().SetPosition({0, 0, 0.5f});
    Frames(1);
    ExpectNear(mover.velocity(), {0, 0, 0.5f / kStep}, 0.01f);
    ExpectNear(mover.transform().position(), {0, 0, 0.5f}, 1e-5f);
}

TEST_F(RigidbodyTest, SetPositionTeleportsWithoutVelocity) {
    Rigidbody& mover = KinematicBall("Mover", {0, 0, 0});
    mover.SetPosition({5, 0, 0});
    EXPECT_EQ(mover.transform().position(), Vector3(5, 0, 0)) << "at once";
    Frames(1);
    ExpectNear(mover.velocity(), {0, 0, 0}, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyPushesDynamicOnes) {
    Floor();
    Rigidbody& ball = Ball("Ball", {0, 0.5f, 0});
    Rigidbody& pusher = KinematicBall("Pusher", {-1.2f, 0.5f, 0});
    Frames(10);
    // The centres start 1.2 apart and the radii add up to 1, so the first four moves only close
    // the gap of 0.2. The other six push the ball, at 0.05 / 0.02 = 2.5 units per second.
    for (int i = 1; i <= 10; ++i) {
        pusher.MovePosition({-1.2f + 0.05f * static_cast<float>(i), 0.5f, 0});
        Frames(1);
    }
    EXPECT_GT(ball.transform().position().x, 0.1f);
    EXPECT_GT(ball.velocity().x, 0.5f);
}

TEST_F(RigidbodyTest, ThrownFromAKinematicMoveADynamicBodyCarriesTheVelocity) {
    // The arc hand-over: read the kinematic velocity, make the body dynamic, give it that.
    Rigidbody& product = KinematicBall("Product", {0, 0, 0}, 0.2f);
    product.MovePosition({0.1f, 0.1f, 0});
    Frames(1);
    // Copied while the body is still kinematic, so the value given back below doesn't depend on
    // what the switch to dynamic does to the velocity.
    const Vector3 carried = product.velocity();
    product.SetIsKinematic(false);
    product.SetUseGravity(true);
    product.SetVelocity(carried);
    Frames(1);
    EXPECT_NEAR(product.velocity().x, 5.0f, 0.01f);
    // One step of gravity is already in it: 5 - 9.81 * 0.02 = 4.80. X has no such loss and stays
    // at 5.
    EXPECT_NEAR(product.velocity().y, 5.0f - 9.81f * kStep, 0.01f);
}

// ---- Frozen axes

TEST_F(RigidbodyTest, FrozenRotationHoldsThroughCollisions) {
    // Two tilted boxes dropped on their edge onto a slope: the free one tumbles, the frozen one
    // slides down keeping its exact attitude.
    GameObject& slope = StaticBox("Slope", {0, 0, 0}, {30, 1, 30}).gameObject();
    // A turn of +20 about Z lifts the +X side, so downhill is towards -X, which is why the slide
    // is checked as x below -1.
    slope.transform().SetEulerAngles({0, 0, 20});
    const Quaternion start = Quaternion::Euler(10, 30, 35);
    auto drop = [&](const char* name, float z, bool frozen) -> Rigidbody& {
        GameObject& o = world.CreateGameObject(name);
        o.transform().SetPositionAndRotation({0, 2, z}, start);
        o.AddComponent<BoxCollider>().SetSize({1, 0.5f, 0.8f});
        auto& rb = o.AddComponent<Rigidbody>();
        rb.SetFreezeRotation(frozen);
        return rb;
    };
    // The boxes are 6 apart along Z, so they can't touch and each one's motion comes from the
    // slope alone.
    Rigidbody& frozen = drop("Frozen", -3, true);
    Rigidbody& free = drop("Free", 3, false);
    // The freeze applies to values that are set as well as to collisions: the spin must read zero
    // at once, before any step.
    frozen.SetAngularVelocity({3, 3, 3});
    EXPECT_EQ(frozen.angularVelocity(), Vector3(0, 0, 0));
    Frames(100);
    EXPECT_LT(Quaternion::Angle(frozen.transform().rotation(), start), 0.05f);
    EXPECT_GT(Quaternion::Angle(free.transform().rotation(), start), 5.0f);
    EXPECT_LT(frozen.transform().position().x, -1.0f) << "it still slides down the slope";
}

TEST_F(RigidbodyTest, RotationCanBeFrozenPerAxis) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.5f, false);
    ball.SetAngularDrag(0);
    ball.SetConstraints(RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationZ);
    // Only the Y part survives, and it does so at once. 25 steps then turn the ball 2 * 0.5 = 1
    // radian, about 57 degrees, well over the 20 asked for.
    ball.SetAngularVelocity({1, 2, 3});
    ExpectNear(ball.angularVelocity(), {0, 2, 0}, 1e-6f);
    Frames(25);
    ExpectNear(ball.transform().up(), {0, 1, 0}, 1e-4f);  // only turned about Y
    EXPECT_GT(Quaternion::Angle(ball.transform().rotation(), Quaternion::identity()), 20.0f);
}

TEST_F(RigidbodyTest, FrozenPositionAxisIgnoresGravity) {
    Rigidbody& ball = Ball("Ball", {0, 3, 0});
    ball.SetConstraints(RigidbodyConstraints::FreezePositionY);
    // The upward 5 has to be dropped along with gravity, while X stays free and covers 1 unit in
    // the second.
    ball.SetVelocity({1, 5, 0});
    Frames(50);
    ExpectNear(ball.transform().position(), {1, 3, 0}, 1e-3f);
}

// ---- Transform sync both ways

TEST_F(RigidbodyTest, TeleportingADynamicBodyKeepsItsVelocity) {
    Rigidbody& ball = Ball("Ball", {0, 10, 0}, 0.5f, false);
    ball.SetVelocity({2, 0, 0});
    Frames(10);
    ball.transform().SetPosition({-5, 1, 0});
    Frames(1);
    // The step after the jump starts from the new place, so x is -5 + 2 * 0.02 = -4.96. The 9
    // units of the jump must not show up as speed.
    ExpectNear(ball.transform().position(), {-5 + 2 * kStep, 1, 0}, 1e-4f);
    ExpectNear(ball.velocity(), {2, 0, 0}, 1e-4f);
}

TEST_F(RigidbodyTest, MovedStaticColliderCarriesWhatLandsOnIt) {
    BoxCollider& floor = Floor();
    Rigidbody& ball = Ball("Ball", {0, 3, 0});
    floor.transform().SetPosition({0, 1.5f, 0});  // the floor's top is now at y = 2
    Frames(100);
    // The floor's top at 2 plus the radius of 0.5. A body left at the old place would let the ball
    // fall on to 0.5.
    EXPECT_NEAR(ball.transform().position().y, 2.5f, 0.03f);
}

TEST_F(RigidbodyTest, ChildBodyWritesItsWorldPoseThroughItsParent) {
    GameObject& rig = world.CreateGameObject("Rig");
    rig.transform().SetPosition({10, 0, 0});
    rig.transform().SetEulerAngles({0, 90, 0});
    rig.transform().SetLocalScale({1, 1, 1});
    GameObject& child = world.CreateGameObject("Child", &rig.transform());
    // The parent's quarter turn maps local +Z to world +X, so the 1 along Z is added to the rig's
    // x of 10.
    child.transform().SetLocalPosition({0, 5, 1});  // world (11, 5, 0)
    child.AddComponent<SphereCollider>().SetRadius(0.2f);
    child.AddComponent<Rigidbody>();
    Frames(25);
    const Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 11.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_LT(p.y, 4.0f);
    // The simulation works in world space, so the fall has to be converted back through the turned
    // parent. Local z stays 1 only if that conversion is right.
    EXPECT_NEAR(child.transform().localPosition().z, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ScaleChangeRebuildsTheShape) {
    Floor();
    Rigidbody& ball = Ball("Ball", {0, 0.5f, 0});
    Frames(20);
    // The radius becomes 0.5 * 2 = 1 while the centre is still near 0.5, so the new shape starts
    // sunk into the floor and has to be pushed up to rest at 1.
    ball.transform().SetLocalScale({2, 2, 2});
    Frames(60);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);
}

// ---- Settings

TEST_F(RigidbodyTest, BadSettingsAreLoggedAndMadeSafe) {
    // Has to exist before the bad calls, since their warnings are counted below: two for mass and
    // one each for drag, radius and step length make 5.
    LogCapture capture;
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    ball.SetMass(-3);
    EXPECT_EQ(ball.mass(), 1.0f);
    ball.SetMass(std::nanf(""));
    EXPECT_EQ(ball.mass(), 1.0f);
    // Each setting is repaired in its own way: drag is limited to 1, a negative radius loses its
    // sign, and a step length of 0 becomes 0.02.
    ball.SetDrag(7);
    EXPECT_EQ(ball.drag(), 1.0f);
    auto& sphere = *ball.GetComponent<SphereCollider>();
    sphere.SetRadius(-0.25f);
    EXPECT_EQ(sphere.radius(), 0.25f);
    physics.SetFixedDeltaTime(0);
    EXPECT_EQ(physics.fixedDeltaTime(), 0.02f);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 5u);
    Frames(5);  // still simulates
    EXPECT_LT(ball.transform().position().y, 0.0f);
}

TEST_F(RigidbodyTest, HeavierBodyPushesHarder) {
    Rigidbody& heavy = Ball("Heavy", {-1, 0, 0}, 0.5f, false);
    Rigidbody& light = Ball("Light", {1, 0, 0}, 0.5f, false);
    heavy.SetMass(10);
    heavy.SetVelocity({2, 0, 0});
    light.SetVelocity({-2, 0, 0});
    Frames(50);
    EXPECT_GT(heavy.velocity().x, 0.5f);
    // The bodies close a gap of 1 at 4 units per second and meet after about 0.25 s. The light one
    // is thrown back from -2 to a speed above that of the heavy one, which keeps going forward.
    EXPECT_GT(light.velocity().x, heavy.velocity().x);
}

TEST_F(RigidbodyTest, ImpulsesAndVelocityChanges) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.5f, false);
    ball.SetMass(2);
    ball.AddForce({4, 0, 0}, ForceMode::Impulse);
    // An impulse is divided by the mass, 4 / 2 = 2, while VelocityChange below adds its 1 whatever
    // the mass. Both show without a step; Force needs one, and gives 100 / 2 * 0.02 = 1.
    ExpectNear(ball.velocity(), {2, 0, 0}, 1e-5f);
    ball.AddForce({0, 1, 0}, ForceMode::VelocityChange);
    ExpectNear(ball.velocity(), {2, 1, 0}, 1e-5f);
    ball.AddForce({0, 0, 100}, ForceMode::Force);  // one step: dv = F / m * dt
    Frames(1);
    EXPECT_NEAR(ball.velocity().z, 100.0f / 2 * kStep, 1e-3f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// A world with nothing in it steps only its broadphase; what joins it later moves exactly as
// in a world that never ran.
TEST_F(PhysicsTest, BodiesJoiningAWorldThatRanEmptyMoveAsInAFreshOne) {
    Frames(7);  // an odd count of empty steps
    EXPECT_EQ(physics.stepCount(), 7) << "empty steps still count";
    World fresh;
    PhysicsWorld freshPhysics{fresh};
    // One builder serves both worlds, so objects and components are created in the same order and
    // only the seven empty steps differ.
    auto scene = [](World& w) {
        GameObject& floor = w.CreateGameObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
        std::vector<Rigidbody*> balls;
        for (int i = 0; i < 3; ++i) {
            GameObject& o = w.CreateGameObject("Ball");
            // Neighbours start 0.3 apart in x and 1.1 in y, about 1.14 between centres, so they
            // don't overlap at first. The sideways shift makes them hit off centre.
            o.transform().SetPosition({0.3f * static_cast<float>(i), 1.0f + 1.1f * i, 0});
            o.AddComponent<SphereCollider>().SetRadius(0.5f);
            balls.push_back(&o.AddComponent<Rigidbody>());
        }
        return balls;
    };
    const std::vector<Rigidbody*> late = scene(world);
    const std::vector<Rigidbody*> first = scene(fresh);
    for (int frame = 0; frame < 120; ++frame) {
        world.Tick(kStep);
        fresh.Tick(kStep);
        for (size_t i = 0; i < late.size(); ++i) {
            const Vector3 a = late[i]->transform().position();
            const Vector3 b = first[i]->transform().position();
            // Compared without a tolerance on purpose: a tiny difference in state would grow with
            // each contact. The assert stops at the first frame that differs, where the cause is
            // easiest to find.
            ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z)
                << "ball " << i << " at frame " << frame;
        }
    }
    // The top ball starts at 1 + 2.2 = 3.2. Without this check, two worlds in which nothing moved
    // would pass as well.
    EXPECT_LT(late[2]->transform().position().y, 3.0f) << "they fell and piled up";
}

}  // namespace
}  // namespace physics_test
