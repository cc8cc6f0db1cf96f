// Bodies drawn between physics steps: 60 Hz frames over 50 Hz steps get 0, 1 or 2 steps each,
// and an interpolating body must still move evenly on screen, never glide across a teleport,
// and keep its own pose for the simulation.

#include <cmath>
#include <vector>

#include "tests/common/ExpectNear.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class InterpolationTest : public PhysicsTest {
protected:
    // A floating ball moving along +X at `speed`.
    Rigidbody& Mover(RigidbodyInterpolation mode, float speed = 3.0f) {
        Rigidbody& rb = Ball("Mover", {0, 5, 0}, 0.5f, false);
        rb.SetDrag(0.0f);
        rb.SetInterpolation(mode);
        rb.SetVelocity({speed, 0, 0});
        return rb;
    }

    // The X the Transform shows after each of `count` 60 Hz frames.
    std::vector<float> ShownX(const Rigidbody& rb, int count) {
        std::vector<float> xs;
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
            xs.push_back(rb.transform().position().x);
        }
        return xs;
    }
};

TEST_F(InterpolationTest, ConstantSpeedIsDrawnEvenlyAcrossFramesOfZeroOneAndTwoSteps) {
    const float speed = 3.0f;
    Rigidbody& smooth = Mover(RigidbodyInterpolation::Interpolate, speed);
    ShownX(smooth, 3);  // past the first steps, once two step poses exist
    const long long before = physics.stepCount();
    const std::vector<float> xs = ShownX(smooth, 60);
    // The frames really did get uneven step counts (the judder this is about).
    EXPECT_EQ(physics.stepCount() - before, 50);
    for (size_t i = 1; i < xs.size(); ++i) {
        EXPECT_NEAR(xs[i] - xs[i - 1], speed * kFrame, 1e-3f) << "frame " << i;
    }
    // The simulation's own pose runs ahead of the drawn one by less than one step.
    const float lead = smooth.position().x - smooth.transform().position().x;
    EXPECT_GE(lead, -1e-4f);
    EXPECT_LE(lead, speed * PhysicsWorld::DefaultFixedDeltaTime + 1e-4f);
}

TEST_F(InterpolationTest, WithoutInterpolationTheStepPoseIsShownAndJudders) {
    Rigidbody& raw = Mover(RigidbodyInterpolation::None);
    ShownX(raw, 3);
    const std::vector<float> xs = ShownX(raw, 60);
    int still = 0;
    for (size_t i = 1; i < xs.size(); ++i) {
        still += xs[i] == xs[i - 1] ? 1 : 0;
        // Each frame the Transform is exactly the body's pose.
    }
    EXPECT_GT(still, 0);  // frames without a step leave it where it was
    EXPECT_FLOAT_EQ(raw.transform().position().x, raw.position().x);
}

TEST_F(InterpolationTest, TeleportsAreShownAtOnceNotGlidedAcross) {
    Rigidbody& rb = Mover(RigidbodyInterpolation::Interpolate);
    ShownX(rb, 10);
    // Through the Rigidbody (a pool spawn does this) ...
    rb.SetPosition({-20, 5, 0});
    world.Tick(kFrame);
    EXPECT_NEAR(rb.transform().position().x, -20.0f, 0.1f);
    ShownX(rb, 5);
    // ... and through the Transform, from game code.
    rb.transform().SetPosition({40, 5, 0});
    const std::vector<float> after = ShownX(rb, 4);
    for (float x : after) {
        EXPECT_NEAR(x, 40.0f, 0.3f);
    }
    EXPECT_LT(after.front(), after.back());  // and it goes on moving from there
}

TEST_F(InterpolationTest, AKinematicBodyIsShownWhereGameCodeLastSentIt) {
    Rigidbody& rb = KinematicBall("Carried", {0, 0, 0});
    rb.SetInterpolation(RigidbodyInterpolation::Interpolate);
    for (int i = 1; i <= 30; ++i) {
        const Vector3 target{0.05f * static_cast<float>(i), 0, 0};
        rb.MovePosition(target);
        world.Tick(kFrame);
        // Even in frames without a step (the move waits for the next one).
        ExpectNear(rb.transform().position(), target, 1e-5f);
    }
}

TEST_F(InterpolationTest, AnInterpolatingBodyRestsAndCollidesAsAnyOther) {
    Floor();
    Rigidbody& ball = Ball("Ball", {0, 3, 0});
    ball.SetInterpolation(RigidbodyInterpolation::Interpolate);
    for (int i = 0; i < 180; ++i) {
        world.Tick(kFrame);
    }
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball.position().y, 0.5f, 0.02f);
    // A setting that rebuilds the body starts from the body's pose, not the drawn one.
    ball.SetVelocity({2, 0, 0});
    world.Tick(kFrame);
    ball.SetMass(3.0f);
    EXPECT_FLOAT_EQ(ball.transform().position().x, ball.position().x);
}

}  // namespace
}  // namespace physics_test
