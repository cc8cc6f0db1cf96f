/*
 * Steps particle systems through fixed times and checks how many particles live and where they
 * are, how large and in what colour. Most tests start from a motionless one-shot emitter and turn
 * on just the settings they look at, then call Play and advance with Simulate; one test lets
 * World::Tick do the driving. Settings go in before Play. Particles emitted during a step appear
 * at its end with an age of zero, so movement, ageing and curves show from the following step on,
 * which is why many tests spend a first step only on emission.
 */
#include "engine/anim/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/common/ExpectNear.h"

namespace engine {
namespace {

// A one-shot, long-lived, motionless emitter: counts are easy to follow.
ParticleSettings Still() {
    ParticleSettings s;
    s.duration = 1.0f;
    s.loop = false;
    s.playOnAwake = false;
    // Equal ends of a range leave nothing to chance. Ten seconds outlasts most of the runs below,
    // so counts change through emission and not through deaths.
    s.lifetime = {10.0f, 10.0f};
    s.speed = {0.0f, 0.0f};
    s.rate = 0.0f;
    return s;
}

class ParticleTest : public ::testing::Test {
protected:
    // The random state is shared by all systems, so it is seeded again for each test to keep
    // results independent of the tests that ran before.
    ParticleTest() { Random::InitState(7); }
    // Each call adds a component to the same emitter object, so tests that need a second system
    // create another object for it.
    ParticleSystem& Make(const ParticleSettings& s) {
        ParticleSystem& ps = emitter.AddComponent<ParticleSystem>();
        ps.SetSettings(s);
        return ps;
    }
    World world;
    GameObject& emitter = world.CreateGameObject("Emitter");
};

TEST_F(ParticleTest, BurstsFireOnceEachAtTheirTimeInTheCycle) {
    ParticleSettings s = Still();
    // The bursts are listed out of time order on purpose of the check: each must fire by its time
    // and not by its place in the list.
    s.bursts = {{0.5f, 6}, {0.0f, 12}};
    ParticleSystem& ps = Make(s);
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    // A burst belongs to the step that starts at or before its time and ends after it. The one at
    // 0.5 is therefore not in the second step, which ends at 0.5, but in the third: 12 + 6 = 18.
    // The cycle ends after four steps, and the other four show that nothing repeats.
    const int expected[] = {12, 12, 18, 18, 18, 18, 18, 18};
    for (int count : expected) {
        ps.Simulate(0.25f);
        EXPECT_EQ(ps.particleCount(), count);
    }
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());  // its particles still live
    // The clock is now at 11 s. The bursts were born at 0.25 and 0.75 s, so both are past their 10
    // s.
    ps.Simulate(9.0f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleTest, RateEmitsEvenlyAndLoopingCyclesRepeatTheirBursts) {
    ParticleSettings s = Still();
    s.loop = true;
    s.rate = 10.0f;
    s.bursts = {{0.0f, 5}};
    ParticleSystem& ps = Make(s);
    ps.Play();
    ps.Simulate(0.25f);
    EXPECT_EQ(ps.particleCount(), 5 + 2);  // 2.5 owed, 2 emitted
    // The half particle still owed is carried over: 0.5 + 2.5 gives 3 more. Dropping the fraction
    // at each step would make the rate depend on the frame length.
    ps.Simulate(0.25f);
    EXPECT_EQ(ps.particleCount(), 5 + 5);
    // The burst at time 0 of the next cycle does not fire yet, because this step stops exactly on
    // the boundary.
    ps.Simulate(0.5f);  // ends the first cycle exactly
    EXPECT_EQ(ps.particleCount(), 5 + 10);
    ps.Simulate(0.5f);  // the second cycle's burst and half its rate
    EXPECT_EQ(ps.particleCount(), 10 + 15);
    EXPECT_TRUE(ps.isEmitting());
}

TEST_F(ParticleTest, MaximumCapsTheLiveParticles) {
    ParticleSettings s = Still();
    s.maxParticles = 8;
    s.bursts = {{0.0f, 20}};
    ParticleSystem& ps = Make(s);
    ps.Play();
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), 8);
    // Emit obeys the same limit; what doesn't fit is dropped.
    ps.Emit(3);
    EXPECT_EQ(ps.particleCount(), 8);
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSettings s = Still();
    s.lifetime = {0.5f, 0.5f};
    s.bursts = {{0.0f, 4}};
    ParticleSystem& ps = Make(s);
    ps.Play();
    ps.Simulate(0.25f);  // born at the end of this step
    ps.Simulate(0.25f);
    ps.Simulate(0.125f);
    EXPECT_EQ(ps.particleCount(), 4);
    // The ages after birth run 0.25, 0.375 and 0.5, and a particle dies on reaching its lifetime,
    // not only after passing it.
    ps.Simulate(0.125f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, StopPlayAndClear) {
    ParticleSettings s = Still();
    s.loop = true;
    s.rate = 4.0f;
    ParticleSystem& ps = Make(s);
    ps.Play();
    ps.Simulate(1.0f);
    EXPECT_EQ(ps.particleCount(), 4);
    ps.Stop();
    // An explicit Stop ends isPlaying at once, even with particles alive. A one-shot that runs out
    // by itself still counts as playing until its last particle dies.
    EXPECT_FALSE(ps.isPlaying());
    ps.Simulate(1.0f);
    EXPECT_EQ(ps.particleCount(), 4);  // no more, the others live on
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);

    // Play during a cycle changes nothing; after a one-shot has ended it starts a new one.
    ParticleSystem& shot = world.CreateGameObject("Shot").AddComponent<ParticleSystem>();
    ParticleSettings b = Still();
    b.bursts = {{0.0f, 3}};
    shot.SetSettings(b);
    shot.Play();
    shot.Simulate(0.5f);
    shot.Play();
    EXPECT_FLOAT_EQ(shot.time(), 0.5f);
    // This brings the time to the full duration, so the cycle is over while its three particles
    // live on. The next Play starts a new cycle and adds three to them.
    shot.Simulate(0.5f);
    EXPECT_EQ(shot.particleCount(), 3);
    shot.Play();
    shot.Simulate(0.1f);
    EXPECT_EQ(shot.particleCount(), 6);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    ParticleSettings s;
    s.playOnAwake = false;
    s.spreadAngle = 60.0f;
    s.radius = 0.5f;
    s.speed = {1.0f, 3.0f};
    s.size = {0.1f, 0.4f};
    s.bursts = {{0.0f, 10}};
    ParticleSystem& a = Make(s);
    ParticleSystem& b = world.CreateGameObject("B").AddComponent<ParticleSystem>();
    b.SetSettings(s);
    // Both systems draw from one random stream, so each run is seeded and finished before the
    // other begins. Interleaving them would hand each a different part of the sequence.
    Random::InitState(99);
    a.Play();
    a.Simulate(0.5f);
    Random::InitState(99);
    b.Play();
    b.Simulate(0.5f);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    bool anyDifferent = false;
    for (int i = 0; i < a.particleCount(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_EQ(a.particles()[i].size, b.particles()[i].size);
        anyDifferent |= !(a.particles()[i].position == a.particles()[0].position);
    }
    // Guards the comparison above: identical positions would prove little if all the particles sat
    // in one place.
    EXPECT_TRUE(anyDifferent);
}

TEST_F(ParticleTest, SpeedSpreadAndGravityMoveParticles) {
    ParticleSettings s = Still();
    s.speed = {2.0f, 2.0f};
    s.spreadAngle = 0.0f;
    s.bursts = {{0.0f, 1}};
    emitter.transform().SetPosition({1, 0, 0});
    emitter.transform().SetEulerAngles({0, 0, 90});  // local up points to world -x
    ParticleSystem& ps = Make(s);
    ps.Play();
    ps.Simulate(0.25f);  // emitted, not moved yet
    ExpectNear(ps.particles()[0].position, {1, 0, 0});
    // At speed 2 for 0.5 s the particle travels 1 unit along world -x, from x = 1 to 0.
    ps.Simulate(0.5f);
    ExpectNear(ps.particles()[0].position, {0, 0, 0});

    // Dropped from rest: each step adds g*dt to the speed, then moves by it.
    ParticleSettings g = Still();
    g.gravity = 1.0f;
    g.bursts = {{0.0f, 1}};
    ParticleSystem& falling = world.CreateGameObject("Falling").AddComponent<ParticleSystem>();
    falling.SetSettings(g);
    falling.Play();
    falling.Simulate(0.1f);
    for (int i = 0; i < 4; ++i) {
        falling.Simulate(0.1f);
    }
    // After the emitting step, the four steps move by 1, 2, 3 and 4 times g*dt*dt, in total 10 *
    // 0.0981 = 0.981. The continuous formula g*t*t/2 would give about 0.785, so changing the order
    // of integration breaks this value.
    EXPECT_NEAR(falling.particles()[0].position.y, -9.81f * 0.01f * (4 * 5 / 2), 1e-4f);

    // Every direction within the cone around local up.
    ParticleSettings cone = Still();
    cone.speed = {1.0f, 1.0f};
    cone.spreadAngle = 30.0f;
    cone.bursts = {{0.0f, 200}};
    ParticleSystem& fan = world.CreateGameObject("Fan").AddComponent<ParticleSystem>();
    fan.SetSettings(cone);
    fan.Play();
    fan.Simulate(0.1f);
    fan.Simulate(1.0f);
    for (const auto& p : fan.particles()) {
        EXPECT_NEAR(p.position.magnitude(), 1.0f, 1e-4f);
        // Each particle is 1 unit from the origin, so its y is the cosine of its angle to local
        // up, and 30 degrees sets the lower bound at about 0.866.
        EXPECT_GE(p.position.y, std::cos(30.0f * 3.14159265f / 180.0f) - 1e-4f);
    }
}

TEST_F(ParticleTest, LocalParticlesFollowTheEmitterWorldParticlesStay) {
    ParticleSettings s = Still();
    s.bursts = {{0.0f, 1}};
    ParticleSystem& local = Make(s);
    GameObject& other = world.CreateGameObject("Other");
    ParticleSystem& global = other.AddComponent<ParticleSystem>();
    s.space = SimulationSpace::World;
    global.SetSettings(s);
    local.Play();
    global.Play();
    local.Simulate(0.1f);
    global.Simulate(0.1f);
    // Both emitters move only after their particles exist. The positions read back are in world
    // space for both systems, so the local one shows the move and the other does not.
    emitter.transform().SetPosition({0, 5, 0});
    other.transform().SetPosition({0, 5, 0});
    local.Simulate(0.1f);
    global.Simulate(0.1f);
    ExpectNear(local.particles()[0].position, {0, 5, 0});
    ExpectNear(global.particles()[0].position, {0, 0, 0});
}

TEST_F(ParticleTest, SizeAndColourChangeOverLife) {
    ParticleSettings s = Still();
    s.lifetime = {2.0f, 2.0f};
    s.size = {0.5f, 0.5f};
    s.color = Color{1, 0.5f, 0, 1};
    // The curves run over the share of life used, from 0 to 1, and multiply the starting size and
    // colour. At age 1 of 2 s, the size is 0.5 * 0.5 = 0.25.
    s.sizeOverLife = {{0, 1}, {1, 0}};
    s.colorOverLife = {{0, Color{1, 1, 1, 1}}, {1, Color{1, 1, 1, 0}}};
    s.bursts = {{0.0f, 1}};
    ParticleSystem& ps = Make(s);
    ps.Play();
    ps.Simulate(0.5f);
    EXPECT_FLOAT_EQ(ps.particles()[0].size, 0.5f);
    ps.Simulate(1.0f);  // half its life
    EXPECT_FLOAT_EQ(ps.particles()[0].size, 0.25f);
    EXPECT_FLOAT_EQ(ps.particles()[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(ps.particles()[0].color.g, 0.5f);  // the start colour is kept
}

TEST_F(ParticleTest, InTheWorldItPlaysOnAwakeAndStopsWhenDeactivated) {
    ParticleSettings s = Still();
    s.playOnAwake = true;
    s.bursts = {{0.0f, 5}};
    ParticleSystem& ps = Make(s);
    EXPECT_FALSE(ps.isPlaying());  // from its first frame
    world.Tick(0.1f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 5);
    world.time().SetTimeScale(0.0f);
    world.Tick(5.0f);  // paused: nothing ages
    EXPECT_EQ(ps.particleCount(), 5);
    world.time().SetTimeScale(1.0f);
    // Deactivating removes the particles at once, without a tick. After reactivation it plays on
    // awake again, and the count is 5 and not 10.
    emitter.SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    emitter.SetActive(true);
    world.Tick(0.1f);
    EXPECT_EQ(ps.particleCount(), 5);

    // Told to stop before its first frame: it does not start by itself.
    ParticleSystem& quiet = world.CreateGameObject("Quiet").AddComponent<ParticleSystem>();
    quiet.SetSettings(s);
    // The settings ask for play on awake, but an earlier Stop cancels that start.
    quiet.Stop();
    world.Tick(0.1f);
    EXPECT_FALSE(quiet.isPlaying());
    EXPECT_EQ(quiet.particleCount(), 0);
}

TEST_F(ParticleTest, BrokenSettingsAreMadeSafe) {
    ParticleSettings s;
    s.duration = 0.0f;
    s.maxParticles = -4;
    // The negative end is raised to 0 and the ends are put in order, so {3, -1} reads back as 0 to
    // 3.
    s.lifetime = {3.0f, -1.0f};
    s.rate = std::numeric_limits<float>::infinity();
    s.spreadAngle = 720.0f;
    ParticleSystem& ps = Make(s);
    // The corrected values can be read back right after SetSettings. An infinite rate becomes 0
    // and is not capped at some large number, and the duration must stay above 0 for a looping
    // cycle to advance.
    EXPECT_GT(ps.settings().duration, 0.0f);
    EXPECT_EQ(ps.settings().maxParticles, 0);
    EXPECT_FLOAT_EQ(ps.settings().lifetime.min, 0.0f);
    EXPECT_FLOAT_EQ(ps.settings().lifetime.max, 3.0f);
    EXPECT_EQ(ps.settings().rate, 0.0f);
    EXPECT_EQ(ps.settings().spreadAngle, 180.0f);
    ps.Play();
    ps.Simulate(1000.0f);  // a long hitch on a tiny looping cycle stays cheap
    EXPECT_EQ(ps.particleCount(), 0);
}

}  // namespace
}  // namespace engine
