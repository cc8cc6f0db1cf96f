// Destroying objects and components: deferred to the end of the frame, hooks in order,
// cascades from OnDestroy, and what stays reachable meanwhile.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/core/Recorder.h"

namespace coretest {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::ObjectRef;
using testing::ElementsAre;
using testing::IsEmpty;

class DestroyTest : public WorldTest {};

// A runs before B, so B is marked before its own turn in the pass. It loses Update and LateUpdate
// at once, while its OnDisable and OnDestroy wait until the other components have finished the
// frame.
TEST_F(DestroyTest, TakesEffectAtTheEndOfTheFrameWithNoMoreUpdates) {
    Recorder& a = MakeRecorder("A");
    Recorder& b = MakeRecorder("B");
    MakeRecorder("C");
    Tick();
    // After the frame the reference b points to a deleted component. ObjectRef turns false
    // instead, so it is what can still be asked.
    const ObjectRef<GameObject> bRef(&b.gameObject());
    a.onUpdate = [this, &b](Recorder& self) {
        world.Destroy(b.gameObject());
        self.onUpdate = nullptr;
    };
    EXPECT_THAT(Tick(), ElementsAre("A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate",
                                    "B.OnDisable", "B.OnDestroy"));
    EXPECT_FALSE(bRef) << "gone after the frame";
    EXPECT_EQ(world.objectCount(), 2u);
    EXPECT_EQ(world.activeScene().rootCount(), 2);
}

// Between Destroy and the end of the frame the object lives on: pointers and ObjectRefs to it
// work, and the object and its components report isDestroying(). Searches already act as if it
// were gone, so new code does not pick it up.
TEST_F(DestroyTest, ObjectStaysReachableUntilTheFrameEnds) {
    Recorder& a = MakeRecorder("A");
    const ObjectRef<GameObject> ref(&a.gameObject());
    world.Destroy(a.gameObject());
    EXPECT_TRUE(ref);
    EXPECT_TRUE(a.gameObject().isDestroying());
    EXPECT_TRUE(a.isDestroying());
    EXPECT_EQ(world.Find("A"), nullptr) << "lookups skip an object being destroyed";
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    Take();
    // A woke and was enabled at creation, so it is owed OnDisable even though it never had a
    // frame.
    EXPECT_THAT(Tick(), ElementsAre("A.OnDisable", "A.OnDestroy")) << "no Start, no Update";
    EXPECT_FALSE(ref);
}

// The tree is P with child C with child G, and destruction climbs from the deepest object up. A
// parent's OnDestroy therefore runs after those of its children.
TEST_F(DestroyTest, ChildrenGoBeforeTheirParentEachDisabledBeforeDestroyed) {
    GameObject& parent = Make("P");
    Add(parent, "P1");
    Add(parent, "P2");
    GameObject& child = Make("C", &parent.transform());
    Add(child, "C");
    MakeRecorder("G", &child.transform());
    Tick();
    Take();
    world.Destroy(parent);
    const Lines frame = Tick();
    // The wildcards stand for P1 and P2: both must come last, but their order on the same object
    // is left open.
    EXPECT_THAT(Only(frame, "OnDestroy"),
                ElementsAre("G.OnDestroy", "C.OnDestroy", testing::_, testing::_));
    for (const char* tag : {"P1", "P2", "C", "G"}) {
        const auto disable = std::find(frame.begin(), frame.end(), std::string(tag) + ".OnDisable");
        const auto destroy = std::find(frame.begin(), frame.end(), std::string(tag) + ".OnDestroy");
        ASSERT_NE(disable, frame.end()) << tag;
        // Both iterators point into the same frame's lines, so comparing them compares the order
        // of the calls.
        EXPECT_LT(disable, destroy) << tag << ": OnDisable comes before OnDestroy";
    }
    EXPECT_EQ(world.objectCount(), 0u);
}

// The end-of-frame work has to go on until no request is left: A's hook adds B while A is being
// destroyed, and B's hook adds C. A single pass over the requests known at the start would leave B
// and C for the next frame.
TEST_F(DestroyTest, DestroyDuringOnDestroyCascadesInTheSameFrame) {
    Recorder& a = MakeRecorder("A");
    Recorder& b = MakeRecorder("B");
    Recorder& c = MakeRecorder("C");
    a.onDestroy = [this, &b](Recorder&) { world.Destroy(b.gameObject()); };
    // Destroys the component, not its object, which is why one object remains at the end.
    b.onDestroy = [this, &c](Recorder&) { world.Destroy(c); };
    Tick();
    Take();
    world.Destroy(a.gameObject());
    EXPECT_THAT(Only(Tick(), "OnDestroy"),
                ElementsAre("A.OnDestroy", "B.OnDestroy", "C.OnDestroy"));
    EXPECT_EQ(world.objectCount(), 1u) << "C's object stays; only its component went";
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(DestroyTest, DestroyingAComponentKeepsItsObjectAndSiblings) {
    GameObject& object = Make("o");
    Recorder& a = Add(object, "A");
    Add(object, "B");
    Tick();
    Take();
    world.Destroy(a);
    world.Destroy(a);  // twice is once
    EXPECT_TRUE(a.isDestroying());
    // A loses its updates as soon as it is marked, while B on the same object carries on. The
    // double request gives one pair of hooks.
    EXPECT_THAT(Tick(), ElementsAre("B.Update", "B.LateUpdate", "A.OnDisable", "A.OnDestroy"));
    // The Transform and B.
    ASSERT_EQ(object.componentCount(), 2u);
    EXPECT_EQ(object.GetComponent<Recorder>()->tag(), "B");
    EXPECT_THAT(Tick(), ElementsAre("B.Update", "B.LateUpdate"));
}

TEST_F(DestroyTest, ComponentDestroyedBeforeItsFirstFrameNeverStarts) {
    Recorder& a = MakeRecorder("A");
    world.Destroy(a);
    Take();
    EXPECT_THAT(Tick(), ElementsAre("A.OnDisable", "A.OnDestroy"));
}

// An object needs its Transform, so the request is refused with an error and nothing is marked.
// The object stays whole through the next tick.
TEST_F(DestroyTest, ATransformCannotBeDestroyed) {
    GameObject& object = Make("o");
    LogCapture logged;
    world.Destroy(object.transform());
    Tick();
    EXPECT_TRUE(logged.Contains(LogLevel::Error, "Transform cannot be destroyed"));
    EXPECT_FALSE(object.transform().isDestroying());
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(&object.transform().gameObject(), &object);
}

// A was created under an inactive parent and never had its Awake, so it has nothing to undo and
// gets neither OnDisable nor OnDestroy.
TEST_F(DestroyTest, NeverWokenObjectGetsNoHooks) {
    GameObject& parent = Make("P");
    parent.SetActive(false);
    MakeRecorder("A", &parent.transform());
    world.Destroy(parent);
    Tick();
    EXPECT_THAT(Take(), IsEmpty());
}

// OnDisable already ran when the object was switched off; running it again on destruction would
// break the pairing with OnEnable.
TEST_F(DestroyTest, InactiveAwakeObjectGetsOnDestroyOnly) {
    Recorder& a = MakeRecorder("A");
    a.gameObject().SetActive(false);
    Take();
    world.Destroy(a.gameObject());
    EXPECT_THAT(Tick(), ElementsAre("A.OnDestroy"));
}

// The child is asked for twice, once by itself and once as part of the parent's tree, but must be
// destroyed once and before the parent.
TEST_F(DestroyTest, DestroyingAChildThenItsParentInOneFrame) {
    GameObject& parent = Make("P");
    Add(parent, "P");
    GameObject& child = Make("C", &parent.transform());
    Add(child, "C");
    Take();
    world.Destroy(child);
    world.Destroy(parent);
    EXPECT_THAT(Only(Tick(), "OnDestroy"), ElementsAre("C.OnDestroy", "P.OnDestroy"));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(DestroyTest, DestroyedChildLeavesItsParentsChildList) {
    GameObject& parent = Make("P");
    Make("a", &parent.transform());
    GameObject& b = Make("b", &parent.transform());
    Make("c", &parent.transform());
    world.Destroy(b);
    // Unlike the lookups by name or type, the child list keeps a marked object until it is really
    // removed.
    EXPECT_EQ(parent.childCount(), 3) << "still there during the frame";
    Tick();
    ASSERT_EQ(parent.childCount(), 2);
    // The remaining children keep their order.
    EXPECT_EQ(parent.childAt(0)->name(), "a");
    EXPECT_EQ(parent.childAt(1)->name(), "c");
}

// The new object is made while the frame's destructions are being carried out. It must survive
// them, and it gets its first Start and updates in the following frame.
TEST_F(DestroyTest, ObjectsMadeInOnDestroyLiveOn) {
    Recorder& a = MakeRecorder("A");
    a.onDestroy = [this](Recorder&) { MakeRecorder("Spawned"); };
    world.Destroy(a.gameObject());
    Take();
    Tick();
    EXPECT_NE(world.Find("Spawned"), nullptr);
    EXPECT_THAT(Tick(), ElementsAre("Spawned.Start", "Spawned.Update", "Spawned.LateUpdate"));
}

// Clear works at once, without a tick, and takes kept objects too: DontDestroyOnLoad gives no
// protection from it. The order between the two objects is left open.
TEST_F(DestroyTest, ClearRunsEveryHookAndEmptiesTheWorld) {
    MakeRecorder("A");
    GameObject& keep = Make("keep");
    Add(keep, "K");
    world.DontDestroyOnLoad(keep);
    Take();
    world.Clear();
    EXPECT_THAT(Only(Take(), "OnDestroy"),
                testing::UnorderedElementsAre("A.OnDestroy", "K.OnDestroy"));
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_THAT(Tick(), IsEmpty());
}

}  // namespace
}  // namespace coretest
