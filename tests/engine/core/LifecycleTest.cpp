// The order in which the World calls component hooks: creation, activation, enabling, the
// frame passes, and changes made by one component while a pass runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/core/Recorder.h"

namespace coretest {
namespace {

using engine::GameObject;
using testing::ElementsAre;
using testing::IsEmpty;

class LifecycleTest : public WorldTest {};

// Awake and OnEnable run inside the call that adds the component, before any tick. Start is left
// for the next frame, ahead of that frame's Update.
TEST_F(LifecycleTest, AwakeAndOnEnableAtCreationStartBeforeTheFirstUpdate) {
    MakeRecorder("A");
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));
    EXPECT_THAT(Tick(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
    EXPECT_THAT(Tick(), ElementsAre("A.Update", "A.LateUpdate")) << "Start runs exactly once";
}

// The order follows the creation of the components, not of their objects: C sits on the first
// object but was added after B, so it runs after B. The passes do not mix either: Start is
// finished for all three before the first Update, and Update before the first LateUpdate.
TEST_F(LifecycleTest, UpdatesRunInCreationOrderAcrossObjects) {
    GameObject& first = Make("first");
    Recorder& a = Add(first, "A");
    MakeRecorder("B");
    Add(first, "C");  // later component of an earlier object
    (void)a;
    Take();
    EXPECT_THAT(Tick(), ElementsAre("A.Start", "B.Start", "C.Start", "A.Update", "B.Update",
                                    "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"));
}

TEST_F(LifecycleTest, CreatedInactiveWakesAtFirstActivation) {
    GameObject& parent = Make("parent");
    parent.SetActive(false);
    MakeRecorder("A", &parent.transform());
    EXPECT_THAT(Take(), IsEmpty()) << "no Awake under an inactive parent";
    EXPECT_THAT(Tick(), IsEmpty());

    parent.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));
    EXPECT_THAT(Tick(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));

    // Off and on again within one moment is not merged: both hooks run, at once and in order.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("A.OnDisable", "A.OnEnable")) << "Awake only once";
    EXPECT_THAT(Tick(), ElementsAre("A.Update", "A.LateUpdate")) << "Start only once";
}

TEST_F(LifecycleTest, ComponentAddedDuringAwakeGetsItsOwnAwakeAndOnEnable) {
    GameObject& object = Make("o");
    Recorder& a = object.AddComponent<Recorder>("A", log);
    (void)a;
    Take();
    GameObject& other = Make("p");
    // Built by hand so that onAwake is in place before AddComponent runs Awake; with Add the hook
    // would be set too late.
    auto first = std::make_unique<Recorder>("B", log);
    first->onAwake = [this](Recorder& self) { Add(self.gameObject(), "C"); };
    other.AddComponent(std::move(first));
    // C is added from inside B's Awake and goes through its own Awake and OnEnable right there.
    // B's OnEnable follows once its Awake has returned.
    EXPECT_THAT(Take(), ElementsAre("B.Awake", "C.Awake", "C.OnEnable", "B.OnEnable"));
    const Lines frame = Tick();
    // The order of the Start calls is left open here, while Update must follow the order in which
    // the components were added.
    EXPECT_THAT(Only(frame, "Start"),
                testing::UnorderedElementsAre("A.Start", "B.Start", "C.Start"));
    EXPECT_THAT(Only(frame, "Update"), ElementsAre("A.Update", "B.Update", "C.Update"));
}

// Activation walks the object's components while A's Awake appends another to them. C is woken by
// its own AddComponent, so the walk must not wake it again when it gets there, and it must still
// reach B.
TEST_F(LifecycleTest, ComponentsAddedDuringAwakeOfAWakingObjectAreWokenOnce) {
    GameObject& object = Make("o");
    object.SetActive(false);
    Recorder& a = Add(object, "A");
    a.onAwake = [this](Recorder& self) { Add(self.gameObject(), "C"); };
    Add(object, "B");
    object.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "C.Awake", "C.OnEnable", "A.OnEnable", "B.Awake",
                                    "B.OnEnable"));
}

// Where a component made during the frame first gets Start and Update.
struct CreatedDuringCase {
    const char* name;
    // The hook of the existing component "A" that creates "B".
    Recorder::Action Recorder::*hook;
    // The complete log of the frame in which B is made, then that of the frame after.
    Lines firstFrame;
    Lines secondFrame;
};

class CreatedDuringTest : public LifecycleTest,
                          public testing::WithParamInterface<CreatedDuringCase> {};

// One test body for the three hooks: the case names a member of Recorder, and a.*(c.hook) puts the
// same creating function into it.
TEST_P(CreatedDuringTest, NewComponentJoinsAtTheRightPass) {
    const CreatedDuringCase& c = GetParam();
    Recorder& a = MakeRecorder("A");
    // Keeps A's own Update and LateUpdate out of the log, so the expected lines show B's.
    a.logUpdates = false;
    // Update and LateUpdate hooks run in both frames; the flag limits them to one B.
    bool made = false;
    a.*(c.hook) = [this, &made](Recorder&) {
        if (!made) {
            made = true;
            MakeRecorder("B");
        }
    };
    Take();
    EXPECT_EQ(Tick(), c.firstFrame);
    EXPECT_EQ(Tick(), c.secondFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, CreatedDuringTest,
    testing::Values(
        // Made in Start: started and updated in the same frame.
        CreatedDuringCase{
            "Start",
            &Recorder::onStart,
            {"A.Start", "B.Awake", "B.OnEnable", "B.Start", "B.Update", "B.LateUpdate"},
            {"B.Update", "B.LateUpdate"}},
        // Made in Update: no Update or LateUpdate that frame, Start next frame.
        CreatedDuringCase{"Update",
                          &Recorder::onUpdate,
                          {"A.Start", "B.Awake", "B.OnEnable"},
                          {"B.Start", "B.Update", "B.LateUpdate"}},
        CreatedDuringCase{"LateUpdate",
                          &Recorder::onLateUpdate,
                          {"A.Start", "B.Awake", "B.OnEnable"},
                          {"B.Start", "B.Update", "B.LateUpdate"}}),
    [](const testing::TestParamInfo<CreatedDuringCase>& p) { return p.param.name; });

TEST_F(LifecycleTest, ComponentEnabledMidFrameStartsNextFrame) {
    auto disabled = std::make_unique<Recorder>("B", log);
    // The switch is thrown before the component belongs to an object, so its Awake still runs on
    // adding but OnEnable does not.
    disabled->SetEnabled(false);  // as a template builds a disabled component
    Recorder& a = MakeRecorder("A");
    a.logUpdates = false;
    // AddComponent takes over the pointer and returns the component it now owns; the cast gives
    // back its real type.
    Recorder& b = static_cast<Recorder&>(Make("b").AddComponent(std::move(disabled)));
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "B.Awake")) << "no OnEnable";
    EXPECT_THAT(Tick(), ElementsAre("A.Start"));

    a.onUpdate = [&b](Recorder&) { b.SetEnabled(true); };
    // OnEnable runs at once, but the frame's Start pass is already over and the component may not
    // be updated before its Start, so it waits for the next frame.
    EXPECT_THAT(Tick(), ElementsAre("B.OnEnable")) << "no Start or Update in the enabling frame";
    a.onUpdate = nullptr;
    EXPECT_THAT(Tick(), ElementsAre("B.Start", "B.Update", "B.LateUpdate"));
}

// The hooks run inside SetEnabled itself and only on a real change. Start belongs to the
// component's whole life, so enabling it again brings back the updates without another Start.
TEST_F(LifecycleTest, SetEnabledTogglesHooksAndUpdates) {
    Recorder& a = MakeRecorder("A");
    Tick();
    Take();
    a.SetEnabled(false);
    a.SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("A.OnDisable")) << "a repeated value changes nothing";
    EXPECT_FALSE(a.isActiveAndEnabled());
    EXPECT_THAT(Tick(), IsEmpty());
    a.SetEnabled(true);
    a.SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("A.OnEnable"));
    EXPECT_THAT(Tick(), ElementsAre("A.Update", "A.LateUpdate")) << "no second Start";
}

// Start is not lost when a component is off in the frame that would have run it; it stays due
// until the first frame in which the component is enabled.
TEST_F(LifecycleTest, DisabledBeforeItsFirstFrameStartsWhenEnabledAgain) {
    Recorder& a = MakeRecorder("A");
    a.SetEnabled(false);
    EXPECT_THAT(Tick(), IsEmpty());
    a.SetEnabled(true);
    Take();
    EXPECT_THAT(Tick(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
}

// While the object is inactive, SetEnabled just stores the flag. OnEnable and OnDisable follow the
// two conditions together, object active and component enabled, so a hook runs when that combined
// state changes and not for the flag alone.
TEST_F(LifecycleTest, SetEnabledOnAnInactiveObjectWaitsForActivation) {
    GameObject& object = Make("o");
    Recorder& a = Add(object, "A");
    object.SetActive(false);
    Take();
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_THAT(Take(), IsEmpty());
    a.SetEnabled(false);
    object.SetActive(true);
    EXPECT_THAT(Take(), IsEmpty()) << "a disabled component stays quiet on activation";
    a.SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("A.OnEnable"));
}

// B is switched off after the pass has begun but before its turn, so the pass has to check each
// component again just before calling it.
TEST_F(LifecycleTest, ComponentDeactivatedByAnEarlierOneGetsNoUpdate) {
    Recorder& a = MakeRecorder("A");
    Recorder& b = MakeRecorder("B");
    Recorder& c = MakeRecorder("C");
    Tick();
    Take();
    a.onUpdate = [&b](Recorder&) { b.gameObject().SetActive(false); };
    EXPECT_THAT(Tick(),
                ElementsAre("A.Update", "B.OnDisable", "C.Update", "A.LateUpdate", "C.LateUpdate"));
    // One update from the first tick and one from this one: dropping B from the pass did not make
    // it skip C.
    EXPECT_EQ(c.updates, 2);
}

// The World's lists grow while it is walking them, so the pass may not hold on to places in them
// that move when they are enlarged. It also has to stop at the components it began with, or the
// new ones would be updated in the frame that made them.
TEST_F(LifecycleTest, ObjectsCreatedDuringThePassDoNotBreakIt) {
    Recorder& a = MakeRecorder("A");
    a.logUpdates = false;
    MakeRecorder("B").logUpdates = false;
    Tick();
    int made = 0;
    a.onUpdate = [&](Recorder&) {
        // Enough new objects and components to move every table the World keeps.
        for (int i = 0; i < 300; ++i) {
            Add(Make(std::string("n").append(std::to_string(made))), "N").logUpdates = false;
            ++made;
        }
    };
    // Makes the 300 objects from within A's Update. The hook is then cleared, so the next tick
    // updates them without making more.
    Tick();
    a.onUpdate = nullptr;
    Take();
    Tick();
    int updated = 0;
    std::vector<Recorder*> all;
    world.FindObjectsOfType(all);
    for (Recorder* r : all) {
        // An "N" updated already in the frame that made it would stand at 2 by now and not be
        // counted.
        updated += r->tag() == "N" && r->updates == 1 ? 1 : 0;
    }
    EXPECT_EQ(updated, 300) << "each new component updated once, from the next frame on";
}

TEST_F(LifecycleTest, ActivationDuringThePassWakesTheObject) {
    GameObject& late = Make("late");
    late.SetActive(false);
    // Added to an inactive object, so L sleeps until A's hook activates it.
    Add(late, "L");
    Recorder& a = MakeRecorder("A");
    a.logUpdates = false;
    a.onUpdate = [&late](Recorder& self) {
        late.SetActive(true);
        self.onUpdate = nullptr;
    };
    Take();
    // L wakes in the middle of the Update pass, and neither that pass nor LateUpdate takes it in.
    // It starts in the next frame like a newly made component.
    EXPECT_THAT(Tick(), ElementsAre("A.Start", "L.Awake", "L.OnEnable"));
    EXPECT_THAT(Tick(), ElementsAre("L.Start", "L.Update", "L.LateUpdate"));
}

TEST_F(LifecycleTest, StartPassChangesTakeEffectAtOnce) {
    Recorder& a = MakeRecorder("A");
    Recorder& b = MakeRecorder("B");
    Recorder& c = MakeRecorder("C");
    // Both later components are changed before their Start is due in the same pass, and neither
    // may get it. Deactivation calls C's OnDisable on the spot, while the hooks of the destroyed B
    // wait for the end of the frame.
    a.onStart = [this, &b, &c](Recorder&) {
        world.Destroy(b);
        c.gameObject().SetActive(false);
    };
    Take();
    EXPECT_THAT(Tick(), ElementsAre("A.Start", "C.OnDisable", "A.Update", "A.LateUpdate",
                                    "B.OnDisable", "B.OnDestroy"));
    // C's Start is still owed, since it was switched off before it could run.
    c.gameObject().SetActive(true);
    Take();
    EXPECT_THAT(Only(Tick(), "Start"), ElementsAre("C.Start")) << "its first frame active";
}

TEST_F(LifecycleTest, DisabledInItsOwnAwakeStartsWhenFirstEnabled) {
    auto quiet = std::make_unique<Recorder>("A", log);
    // Awake itself switches the component off, so the OnEnable that would follow is dropped. No
    // OnDisable is called either, because the component was never enabled in the eyes of its
    // hooks.
    quiet->onAwake = [](Recorder& self) { self.SetEnabled(false); };
    Recorder& a = static_cast<Recorder&>(Make("o").AddComponent(std::move(quiet)));
    EXPECT_THAT(Take(), ElementsAre("A.Awake"));
    EXPECT_THAT(Tick(), IsEmpty());
    a.SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("A.OnEnable"));
    EXPECT_THAT(Tick(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
}

// A new component takes over the state of its object: it is marked as being destroyed as soon as
// it is added. It gets no Awake, so it gets no OnDestroy either when the object goes at the end of
// the frame.
TEST_F(LifecycleTest, ComponentAddedToAnObjectBeingDestroyedGoesWithIt) {
    GameObject& object = Make("o");
    world.Destroy(object);
    Recorder& late = Add(object, "Late");
    EXPECT_TRUE(late.isDestroying());
    EXPECT_THAT(Take(), IsEmpty()) << "never woken";
    EXPECT_THAT(Tick(), IsEmpty());
    EXPECT_EQ(world.objectCount(), 0u);
}

// B's own active flag is never touched. Moving it under an inactive parent makes it inactive in
// the tree, which has the same effect as SetActive(false): OnDisable at once, and no Update
// although the pass had already begun.
TEST_F(LifecycleTest, ObjectMovedUnderAnInactiveParentDuringThePassGetsNoUpdate) {
    GameObject& off = Make("off");
    off.SetActive(false);
    Recorder& a = MakeRecorder("A");
    Recorder& b = MakeRecorder("B");
    Tick();
    a.onUpdate = [&b, &off](Recorder& self) {
        b.transform().SetParent(&off.transform());
        self.onUpdate = nullptr;
    };
    EXPECT_THAT(Tick(), ElementsAre("A.Update", "B.OnDisable", "A.LateUpdate"));
}

}  // namespace
}  // namespace coretest
