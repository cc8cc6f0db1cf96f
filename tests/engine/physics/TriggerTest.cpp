// Trigger contacts: who is called, in which order, once per entry, and what a callback that
// switches colliders off does to the rest of the step.

#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerTest : public PhysicsTest {};

// Both zones surround both balls, which span x 0.3 to 0.7 on either side and so never touch each
// other. Two triggers times two balls gives four contacts, and each makes four calls: two
// recorders on the trigger, two on the ball. The zones overlap too, but neither has a body, so
// they add nothing.
TEST_F(TriggerTest, DeliversToEveryComponentOfBothObjectsInTheDocumentedOrder) {
    // Creation order B, T1, A, T2: contacts go by trigger (T1 before T2), then by the other
    // collider's creation (B before A); the trigger's components first, then the other's.
    Rigidbody& b = Ball("B", {0.5f, 0, 0}, 0.2f, false);
    BoxCollider& t1 = StaticBox("T1", {0, 0, 0}, {4, 4, 4}, true);
    Rigidbody& a = Ball("A", {-0.5f, 0, 0}, 0.2f, false);
    BoxCollider& t2 = StaticBox("T2", {0, 0, 0}, {3, 3, 3}, true);
    // Recorders are attached in the order T1, T2, A, B, which differs from the creation order. The
    // expected log therefore can't come out right by following the order in which recorders were
    // added.
    for (GameObject* o : {&t1.gameObject(), &t2.gameObject(), &a.gameObject(), &b.gameObject()}) {
        Record(*o, "r1");
        Record(*o, "r2");
    }
    Frames(1);
    EXPECT_THAT(log, ElementsAre("T1.r1<B", "T1.r2<B", "B.r1<T1", "B.r2<T1",  //
                                 "T1.r1<A", "T1.r2<A", "A.r1<T1", "A.r2<T1",  //
                                 "T2.r1<B", "T2.r2<B", "B.r1<T2", "B.r2<T2",  //
                                 "T2.r1<A", "T2.r2<A", "A.r1<T2", "A.r2<T2"));
    log.clear();
    Frames(5);
    EXPECT_THAT(log, IsEmpty()) << "staying inside is not a new entry";
}

TEST_F(TriggerTest, CallsComeInsideTheFrameBeforeLateUpdate) {
    // Writes to the same list as the recorders, so the position of "late" shows whether physics
    // callbacks ran before or after it in the frame.
    struct Late : Component {
        std::vector<std::string>* log;
        void LateUpdate() override { log->push_back("late"); }
    };
    StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.2f, false);
    Record(ball.gameObject(), "r");
    ball.gameObject().AddComponent<Late>().log = &log;
    Frames(1);
    EXPECT_THAT(log, ElementsAre("Ball.r<Zone", "late"));
}

// An entry is reported per visit, not per pair: the contact has to be forgotten on leaving for the
// second visit to count.
TEST_F(TriggerTest, EntersAgainAfterLeaving) {
    StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.2f, false);
    Record(ball.gameObject(), "r");
    Frames(2);
    ball.transform().SetPosition({10, 0, 0});  // game code moves it out...
    // A step has to run while the ball is at x = 10, well outside the zone's edge at x = 1. Moving
    // out and back with no step between would leave nothing to notice the gap.
    Frames(2);
    ball.transform().SetPosition({0, 0, 0});  // ...and back
    Frames(2);
    EXPECT_THAT(log, ElementsAre("Ball.r<Zone", "Ball.r<Zone"));
}

TEST_F(TriggerTest, FallingBodyEntersOnceOnTheWayThrough) {
    StaticBox("Zone", {0, 0, 0}, {2, 0.5f, 2}, true);
    // Leaving out the last argument lets this ball fall. It starts with its underside at y = 1.8,
    // above the zone's top at 0.25, so the entry happens on the way down and not at the start.
    Rigidbody& ball = Ball("Ball", {0, 2, 0}, 0.2f);
    Record(ball.gameObject(), "r");
    Frames(60);
    EXPECT_LT(ball.transform().position().y, -3.0f) << "a trigger does not stop anything";
    EXPECT_THAT(log, ElementsAre("Ball.r<Zone"));
}

TEST_F(TriggerTest, DisabledComponentsAreCalledToo) {
    StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.2f, false);
    // Switching off the recorder component leaves the collider on, and trigger calls depend on the
    // collider. Compare the tests below, where switching off the collider silences everything.
    Record(ball.gameObject(), "off").SetEnabled(false);
    Frames(1);
    EXPECT_THAT(log, ElementsAre("Ball.off<Zone"));
}

// The ball sits in two identical zones. "Recycle" was created first, so its contact is handled
// first, and its first recorder switches the ball's collider off while the rest of the calls are
// still waiting.
TEST_F(TriggerTest, DisablingTheOtherColliderStopsEveryLaterCallForIt) {
    BoxCollider& recycle = StaticBox("Recycle", {0, 0, 0}, {4, 4, 4}, true);
    BoxCollider& later = StaticBox("Later", {0, 0, 0}, {4, 4, 4}, true);
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.2f, false);
    Record(recycle.gameObject(), "r1").onEnter = [](Collider& other) { other.SetEnabled(false); };
    Record(recycle.gameObject(), "r2");
    Record(later.gameObject(), "r");
    Record(ball.gameObject(), "r");
    Frames(1);
    // r2 of the same object, the ball's own side and the later trigger hear nothing.
    EXPECT_THAT(log, ElementsAre("Recycle.r1<Ball"));
    // The pair is dropped from the contact list as well as silenced. If it stayed there, switching
    // the collider on again would look like staying inside and give no new call.
    EXPECT_EQ(physics.triggerContactCount(), 0);

    log.clear();
    // The ball still sits in both zones, but its collider is off, so further steps find nothing.
    Frames(3);
    EXPECT_THAT(log, IsEmpty());
    // Switched on again while inside: a fresh entry (and the recycler takes it again).
    ball.GetComponent<SphereCollider>()->SetEnabled(true);
    Frames(1);
    EXPECT_THAT(log, ElementsAre("Recycle.r1<Ball"));
}

TEST_F(TriggerTest, TwoBodiesReachingARecyclerInOneStepAreBothReported) {
    BoxCollider& recycle = StaticBox("Recycle", {0, 0, 0}, {4, 4, 4}, true);
    Rigidbody& first = Ball("First", {-1, 0, 0}, 0.2f, false);
    Rigidbody& second = Ball("Second", {1, 0, 0}, 0.2f, false);
    // Taking out the first ball in the middle of delivery must not lose the second ball's contact,
    // which was found in the same step.
    Record(recycle.gameObject(), "r").onEnter = [](Collider& other) { other.SetEnabled(false); };
    Frames(1);
    EXPECT_THAT(log, ElementsAre("Recycle.r<First", "Recycle.r<Second"));
    EXPECT_FALSE(first.GetComponent<SphereCollider>()->enabled());
    EXPECT_FALSE(second.GetComponent<SphereCollider>()->enabled());
}

// Every way a callback can take a collider out of the step has the same effect.
TEST_F(TriggerTest, SwitchingOffInsideACallbackTakesEffectAtOnce) {
    // One way of removing a collider from the step, with the exact calls that should remain
    // afterwards.
    struct Case {
        const char* name;
        std::function<void(Collider& zone, Collider& other)> act;
        std::vector<std::string> expected;
    };
    // Contacts in order: (Zone, A), (Zone, B), (Other, A), (Other, B); the first callback acts.
    const std::vector<std::string> otherGone = {"Zone.r<A", "Zone.r<B", "B.r<Zone", "Other.r<B",
                                                "B.r<Other"};
    // Zone leaves during Zone.r<A, so A is not told about it and (Zone, B) is skipped. Other is
    // untouched and still reports A and then B.
    const std::vector<std::string> zoneGone = {"Zone.r<A", "Other.r<A", "A.r<Other", "Other.r<B",
                                               "B.r<Other"};
    const std::vector<Case> cases = {
        {"disable the other collider", [](Collider&, Collider& o) { o.SetEnabled(false); },
         otherGone},
        {"deactivate the other object",
         [](Collider&, Collider& o) { o.gameObject().SetActive(false); }, otherGone},
        {"destroy the other object",
         [](Collider&, Collider& o) { o.world().Destroy(o.gameObject()); }, otherGone},
        {"disable the zone", [](Collider& z, Collider&) { z.SetEnabled(false); }, zoneGone},
        {"deactivate the zone", [](Collider& z, Collider&) { z.gameObject().SetActive(false); },
         zoneGone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, because the action destroys or disables objects that the
        // next case needs intact.
        World w;
        w.MakeCurrent();
        PhysicsWorld p(w);
        std::vector<std::string> calls;
        // Zones are created before the balls and in this order, which fixes the contact order that
        // the expected lists rely on.
        auto zoneAt = [&](const char* name, Vector3 size) -> BoxCollider& {
            GameObject& o = w.CreateGameObject(name);
            auto& box = o.AddComponent<BoxCollider>();
            box.SetSize(size);
            box.SetIsTrigger(true);
            return box;
        };
        BoxCollider& zone = zoneAt("Zone", {4, 4, 4});
        BoxCollider& other = zoneAt("Other", {4, 4, 4});
        auto ball = [&](const char* name, float x) {
            GameObject& o = w.CreateGameObject(name);
            o.transform().SetPosition({x, 0, 0});
            o.AddComponent<SphereCollider>().SetRadius(0.2f);
            o.AddComponent<Rigidbody>().SetUseGravity(false);
            o.AddComponent<TriggerRecorder>(calls, "r");
        };
        ball("A", -1);
        ball("B", 1);
        auto& zoneRecorder = zone.gameObject().AddComponent<TriggerRecorder>(calls, "r");
        // The action runs on the first callback only. Without the flag, B would be removed as well
        // in the cases that act on the other collider, and the expected calls for B would be
        // missing.
        bool once = false;
        zoneRecorder.onEnter = [&](Collider& o) {
            if (!once) {
                once = true;
                c.act(zone, o);
            }
        };
        other.gameObject().AddComponent<TriggerRecorder>(calls, "r");
        w.Tick(0.02f);
        EXPECT_EQ(calls, c.expected);
    }
    // Each w became the current world and is gone by now, so the fixture's world has to be made
    // current again.
    world.MakeCurrent();
}

// The zone and the wall overlap from the start, while the mover waits at x = 10.
TEST_F(TriggerTest, NeedsABodyOnOneSide) {
    // Two static colliders never report; a kinematic body moved into a zone does.
    StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& wall = StaticBox("Wall", {0, 0, 0}, {0.5f, 0.5f, 0.5f}).gameObject();
    Record(wall, "r");
    Rigidbody& mover = KinematicBall("Mover", {10, 0, 0}, 0.2f);
    Record(mover.gameObject(), "r");
    Frames(2);
    EXPECT_THAT(log, IsEmpty());
    // The mover ends up spanning x 0.3 to 0.7: inside the zone, whose edge is at 1, but clear of
    // the wall, which ends at 0.25. The zone is therefore its one contact.
    mover.MovePosition({0.5f, 0, 0});
    Frames(1);
    EXPECT_THAT(log, ElementsAre("Mover.r<Zone"));
}

TEST_F(TriggerTest, TriggersRidingOnABodyMoveWithIt) {
    StaticBox("Zone", {0, -5, 0}, {4, 1, 4}, true);
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.2f);
    // A second collider on the same object. With radius 0.3 against the ball's 0.2, it reaches the
    // zone's top at y = -4.5 when the ball's centre is at -4.2, slightly before the solid one does
    // at -4.3.
    auto& sensor = ball.gameObject().AddComponent<SphereCollider>();
    sensor.SetIsTrigger(true);
    sensor.SetRadius(0.3f);
    Record(ball.gameObject(), "r");
    Frames(60);
    // The sensor enters the zone (trigger-trigger) and the solid ball does too.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Ball.r<Zone"), 2);
    EXPECT_LT(ball.transform().position().y, -6.0f);
}

TEST_F(TriggerTest, IgnoredLayerPairsDoNotTrigger) {
    const int products = LayerMask::NameToLayer("Products");
    const int zones = LayerMask::NameToLayer("Zones");
    BoxCollider& zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.gameObject().SetLayer(zones);
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.2f, false);
    ball.gameObject().SetLayer(products);
    Record(ball.gameObject(), "r");
    // The ball is already inside the zone here, so nothing but the layer rule keeps the contact
    // from being reported.
    Physics::IgnoreLayerCollision(products, zones);
    Frames(2);
    EXPECT_THAT(log, IsEmpty());
    // Lifting the rule makes the overlap count as a fresh entry although nothing moved. It also
    // leaves the layer pair switched back on at the end of the test.
    Physics::IgnoreLayerCollision(products, zones, false);
    Frames(1);
    EXPECT_THAT(log, ElementsAre("Ball.r<Zone"));
}

}  // namespace
}  // namespace physics_test
