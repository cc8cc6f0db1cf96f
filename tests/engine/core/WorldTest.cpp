// The World itself: the order of the frame's phases with other layers' systems, the current
// world, object references, and the GameObject lookups.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/core/Recorder.h"

namespace coretest {
namespace {

using engine::FramePhase;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::NextFrame;
using engine::ObjectRef;
using engine::Routine;
using engine::World;
using engine::WorldSystem;
using testing::ElementsAre;

// The switch has no default, so a compiler can warn when a phase is added without a name here. The
// last return serves values outside the enum.
const char* PhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input:
            return "Input";
        case FramePhase::Physics:
            return "Physics";
        case FramePhase::Tweens:
            return "Tweens";
        case FramePhase::Render:
            return "Render";
        case FramePhase::EndOfFrame:
            return "EndOfFrame";
    }
    return "?";
}

// Logs each phase it is called for and then runs an optional action. The world is given a plain
// pointer to it, while the test owns it.
class PhaseRecorder final : public WorldSystem {
public:
    PhaseRecorder(std::string tag, Lines& log) : tag_(std::move(tag)), log_(log) {}
    std::function<void(World&)> action;
    void OnFrame(World& world, FramePhase phase) override {
        log_.push_back(tag_ + "." + PhaseName(phase));
        if (action) {
            // Runs a copy, so the action may replace or clear the member without destroying the
            // function that is running.
            auto run = action;
            run(world);
        }
    }

private:
    std::string tag_;
    Lines& log_;
};

class WorldFrameTest : public WorldTest {};

TEST_F(WorldFrameTest, PhasesRunInTheFixedOrder) {
    PhaseRecorder sys("S", log);
    // Registered in reverse, so the expected order can only come from the phases themselves and
    // not from the order of registration.
    for (FramePhase phase : {FramePhase::EndOfFrame, FramePhase::Render, FramePhase::Tweens,
                             FramePhase::Physics, FramePhase::Input}) {
        world.AddSystem(phase, &sys);
    }
    Recorder& a = MakeRecorder("A");
    // The log is passed as a parameter, not captured. The lambda is a temporary that is gone after
    // this statement, and captures would die with it, while parameters are kept in the coroutine's
    // own frame.
    a.StartRoutine([](Lines& out) -> Routine {
        for (;;) {
            // Waiting before the first line means the routine logs nothing at the moment it is
            // started.
            co_await NextFrame{};
            out.push_back("routine");
        }
    }(log));
    Take();
    // Destroyed before its first frame, A gets no Start, no Update and no turn for its routine.
    // Its OnDisable and OnDestroy come after the EndOfFrame systems.
    world.Destroy(a);
    EXPECT_THAT(Tick(), ElementsAre("S.Input", "S.Physics", "S.Tweens", "S.Render", "S.EndOfFrame",
                                    "A.OnDisable", "A.OnDestroy"));
    Recorder& b = MakeRecorder("B");
    b.StartRoutine([](Lines& out) -> Routine {
        for (;;) {
            co_await NextFrame{};
            out.push_back("routine");
        }
    }(log));
    Take();
    // Components and systems interleave: Start, Update and routines follow Input, while LateUpdate
    // waits for Physics and Tweens and comes before Render.
    EXPECT_THAT(Tick(), ElementsAre("S.Input", "B.Start", "B.Update", "routine", "S.Physics",
                                    "S.Tweens", "B.LateUpdate", "S.Render", "S.EndOfFrame"));
    // One call removes the system from all five phases it was added to.
    world.RemoveSystem(&sys);
    EXPECT_THAT(Tick(), ElementsAre("B.Update", "routine", "B.LateUpdate"));
}

// The first system takes itself out while its phase is being walked. If the list closed the gap at
// once and the walk went on to the next index, the second system would be passed over in that
// frame.
TEST_F(WorldFrameTest, ASystemRemovedDuringItsPhaseDoesNotSkipTheNext) {
    PhaseRecorder first("first", log);
    PhaseRecorder second("second", log);
    world.AddSystem(FramePhase::Input, &first);
    world.AddSystem(FramePhase::Input, &second);
    first.action = [&first](World& w) { w.RemoveSystem(&first); };
    EXPECT_THAT(Tick(), ElementsAre("first.Input", "second.Input"));
    EXPECT_THAT(Tick(), ElementsAre("second.Input"));
}

// A plain TEST, not the fixture, because the fixture has a world of its own and that one would
// already be current.
TEST(WorldCurrentTest, TheFirstWorldIsCurrentUntilAnotherIsMadeCurrent) {
    ASSERT_FALSE(World::HasCurrent());
    {
        World a;
        EXPECT_EQ(&World::Current(), &a);
        World b;
        EXPECT_EQ(&World::Current(), &a);
        b.MakeCurrent();
        // At the end of the block b, the current world, is destroyed first and then a. Neither may
        // remain as a dangling current world.
        EXPECT_EQ(&World::Current(), &b);
    }
    EXPECT_FALSE(World::HasCurrent());
}

// Covers both ways for a component to go: with its whole object, as A does, and alone, as B does.
TEST_F(WorldFrameTest, ObjectRefTurnsNullOnceTheObjectIsGone) {
    Recorder& a = MakeRecorder("A");
    Recorder& b = MakeRecorder("B");
    const ObjectRef<GameObject> object(&a.gameObject());
    const ObjectRef<Recorder> component(&a);
    const ObjectRef<Recorder> single(&b);
    const ObjectRef<Recorder> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(object.get(), &a.gameObject());
    EXPECT_EQ(component->tag(), "A");
    // Two references are equal when they refer to the same object, however each was made.
    EXPECT_TRUE(component == ObjectRef<Recorder>(&a));
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
    world.Destroy(a.gameObject());
    world.Destroy(b);
    EXPECT_TRUE(object) << "alive until the end of the frame";
    world.Tick(kFrame);
    // From here the plain references a and b are dead, and only the ObjectRefs may be asked.
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_FALSE(single);
    // A reference whose object is gone equals one that was never set.
    EXPECT_TRUE(single == none);
    // What remains is B's GameObject, since only its component was destroyed.
    EXPECT_EQ(world.objectCount(), 1u);
}

// The tree: root holds R and has two children, the inactive off with Hidden, and on, which has no
// Recorder itself but a child leaf with Leaf.
TEST_F(WorldFrameTest, ComponentLookupsOnTheTree) {
    GameObject& root = Make("root");
    Recorder& r = Add(root, "R");
    GameObject& off = Make("off", &root.transform());
    Recorder& hidden = Add(off, "Hidden");
    off.SetActive(false);
    GameObject& on = Make("on", &root.transform());
    Recorder& leaf = Add(Make("leaf", &on.transform()), "Leaf");

    EXPECT_EQ(root.GetComponent<Recorder>(), &r);
    EXPECT_EQ(r.GetComponent<engine::Transform>(), &root.transform());
    EXPECT_EQ(on.GetComponentInChildren<Recorder>(), &leaf);
    EXPECT_EQ(off.GetComponentInChildren<Recorder>(), nullptr) << "inactive is skipped";
    EXPECT_EQ(off.GetComponentInChildren<Recorder>(true), &hidden);
    // The search upwards starts at the object itself, so leaf finds its own component, while on
    // has none and finds the one on root.
    EXPECT_EQ(leaf.gameObject().GetComponentInParent<Recorder>(), &leaf);
    EXPECT_EQ(on.GetComponentInParent<Recorder>(), &r);
    std::vector<Recorder*> all;
    root.GetComponentsInChildren(all);
    EXPECT_THAT(all, ElementsAre(&r, &leaf));
    // Emptied so that the second result stands alone, whether the call appends or replaces.
    all.clear();
    root.GetComponentsInChildren(all, true);
    EXPECT_THAT(all, ElementsAre(&r, &hidden, &leaf));
    EXPECT_EQ(root.childCount(), 2);
    EXPECT_EQ(root.childAt(1), &on);
    EXPECT_EQ(on.parentObject(), &root);
    EXPECT_EQ(root.parentObject(), nullptr);
    EXPECT_EQ(leaf.gameObject().scene(), &world.activeScene());
    EXPECT_EQ(leaf.name(), "leaf");
    EXPECT_EQ(&leaf.world(), &world);
}

// An object is active in the hierarchy only if its own flag and those of all its ancestors are
// set. Switching a parent off leaves the child's own flag as it was, so c comes back without being
// touched.
TEST_F(WorldFrameTest, ActivationFollowsTheHierarchy) {
    GameObject& a = Make("a");
    GameObject& b = Make("b", &a.transform());
    GameObject& c = Make("c", &b.transform());
    b.SetActive(false);
    EXPECT_TRUE(a.activeInHierarchy());
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_TRUE(c.activeSelf());
    a.SetActive(false);
    // Now b's own flag is on again but a's is off, and that still keeps c inactive.
    b.SetActive(true);
    EXPECT_FALSE(c.activeInHierarchy()) << "a grandparent is still off";
    a.SetActive(true);
    EXPECT_TRUE(c.activeInHierarchy());
}

TEST_F(WorldFrameTest, NamesAndLayers) {
    GameObject& o = Make("Crate");
    EXPECT_EQ(o.layer(), 0);
    o.SetLayer(5);
    o.SetName("Crate 2");
    EXPECT_EQ(o.layer(), 5);
    // The lookup goes by the current name, so the old one no longer finds the object.
    EXPECT_EQ(world.Find("Crate 2"), &o);
    EXPECT_EQ(world.Find("Crate"), nullptr);
}

// The refusal is an error in the log and not a crash, and both ways to reach the Transform still
// give the first one.
TEST_F(WorldFrameTest, ASecondTransformIsRefused) {
    GameObject& o = Make("o");
    engine::Transform& original = o.transform();
    LogCapture logged;
    o.AddComponent<engine::Transform>();
    EXPECT_TRUE(logged.Contains(LogLevel::Error, "exactly one Transform"));
    EXPECT_EQ(&o.transform(), &original);
    EXPECT_EQ(o.GetComponent<engine::Transform>(), &original);
}

}  // namespace
}  // namespace coretest
