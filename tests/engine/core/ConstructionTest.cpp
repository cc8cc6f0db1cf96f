// Construction batches (Instantiate with a template built in code) and the application events.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ObjectTemplate.h"
#include "tests/engine/core/Recorder.h"

namespace coretest {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::World;
using testing::ElementsAre;
using testing::IsEmpty;

// A template made in code: a root "Box" with children "Lid" (inactive when asked) and
// "Handle", each with a recorder whose Awake writes how much of the tree it can see.
class BoxTemplate final : public engine::ObjectTemplate {
public:
    // The log is held by reference and must outlive the template.
    BoxTemplate(Lines& log, bool lidInactive) : log_(log), lidInactive_(lidInactive) {}
    const std::string& name() const override { return name_; }

    // Runs inside the batch that World::Instantiate opens, so the objects made here stay asleep
    // until Build has returned. That is why "built" comes before the first Awake in the tests.
    GameObject* Build(World& world, Transform* parent) const override {
        GameObject& root = world.CreateGameObject("Box", parent);
        Watch(root);
        GameObject& lid = world.CreateGameObject("Lid", &root.transform());
        Watch(lid);
        // Switched off before the batch ends, so Lid is skipped when the others are woken.
        if (lidInactive_) {
            lid.SetActive(false);
        }
        GameObject& handle = world.CreateGameObject("Handle", &root.transform());
        Watch(handle);
        log_.push_back("built");
        return &root;
    }

private:
    void Watch(GameObject& object) const {
        Recorder& r = object.AddComponent<Recorder>(object.name(), log_);
        // The hook is set after AddComponent, which works because Awake is held back during the
        // batch; outside one, Awake would already have run without it. The lambda keeps this
        // template's pointer, so the template must live until its objects have woken.
        r.onAwake = [this](Recorder& self) {
            const Transform& root = *self.transform().root();
            log_.push_back(self.tag() + " sees " + std::to_string(root.childCount()) + " children");
        };
    }

    std::string name_ = "Box";
    Lines& log_;
    bool lidInactive_;
};

class ConstructionTest : public WorldTest {};

TEST_F(ConstructionTest, HooksRunOnceTheWholeTreeExists) {
    BoxTemplate box(log, false);
    GameObject* made = world.Instantiate(box);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Box(Clone)");
    // The wake-up goes parent first, in creation order, and finishes Awake and OnEnable of one
    // object before the next. Even Box, the first to wake, sees both children.
    EXPECT_THAT(Take(), ElementsAre("built", "Box.Awake", "Box sees 2 children", "Box.OnEnable",
                                    "Lid.Awake", "Lid sees 2 children", "Lid.OnEnable",
                                    "Handle.Awake", "Handle sees 2 children", "Handle.OnEnable"));
    EXPECT_THAT(Only(Tick(), "Start"), ElementsAre("Box.Start", "Lid.Start", "Handle.Start"));
}

// The batch leaves Lid unwoken instead of waking it switched off; its Awake comes with the first
// activation, long after the batch has closed.
TEST_F(ConstructionTest, InactivePartOfATemplateWakesWhenActivated) {
    BoxTemplate box(log, true);
    GameObject* made = world.Instantiate(box);
    ASSERT_NE(made, nullptr);
    EXPECT_THAT(Only(Take(), "Awake"), ElementsAre("Box.Awake", "Handle.Awake"));
    made->transform().Find("Lid")->gameObject().SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("Lid.Awake", "Lid sees 2 children", "Lid.OnEnable"));
}

TEST_F(ConstructionTest, InstantiatedUnderAParentAndUnderAnInactiveOne) {
    GameObject& shelf = Make("Shelf");
    BoxTemplate box(log, false);
    GameObject* made = world.Instantiate(box, &shelf.transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parentObject(), &shelf);
    // Drops the lines of the first copy, so that the next check sees the second one alone.
    Take();

    GameObject& hidden = Make("Hidden");
    hidden.SetActive(false);
    world.Instantiate(box, &hidden.transform());
    // The batch ends without a wake-up because the parent is inactive. Activating the parent then
    // wakes the whole subtree, as if it had been created there by hand.
    EXPECT_THAT(Take(), ElementsAre("built"));
    hidden.SetActive(true);
    EXPECT_THAT(Only(Take(), "Awake"), ElementsAre("Box.Awake", "Lid.Awake", "Handle.Awake"));
}

// Batches count their depth: Instantiate opens and closes an inner one, and only the outermost end
// wakes what has gathered. Objects made directly in the outer batch wake in the same run, after
// the earlier ones.
TEST_F(ConstructionTest, NestedBatchesWakeWhenTheOutermostEnds) {
    BoxTemplate box(log, false);
    world.BeginConstruction();
    world.Instantiate(box);
    Recorder& extra = MakeRecorder("Extra");
    (void)extra;
    EXPECT_THAT(Take(), ElementsAre("built")) << "the inner Instantiate waits for the outer batch";
    world.EndConstruction();
    EXPECT_THAT(Only(Take(), "Awake"),
                ElementsAre("Box.Awake", "Lid.Awake", "Handle.Awake", "Extra.Awake"));
    world.EndConstruction();  // unbalanced: ignored
}

// The object itself woke before the batch, yet the new component still waits. Outside a batch
// AddComponent would run both hooks at once.
TEST_F(ConstructionTest, ComponentAddedToAnAwakeObjectDuringABatchWakesAtItsEnd) {
    GameObject& object = Make("o");
    world.BeginConstruction();
    Add(object, "A");
    EXPECT_THAT(Take(), IsEmpty());
    world.EndConstruction();
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));
}

// The object is still in the batch's list of things to wake when Destroy marks it, so the end of
// the batch has to pass over it.
TEST_F(ConstructionTest, ObjectDestroyedInsideABatchIsNeverWoken) {
    world.BeginConstruction();
    Recorder& a = MakeRecorder("A");
    world.Destroy(a.gameObject());
    world.EndConstruction();
    // The tick carries out the deferred destruction; objectCount() would still include the object
    // before it.
    Tick();
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(world.objectCount(), 0u);
}

// ---- Application events

class ApplicationEventTest : public WorldTest {
protected:
    void SetUp() override {
        MakeRecorder("On");
        MakeRecorder("Disabled").SetEnabled(false);
        MakeRecorder("Inactive").gameObject().SetActive(false);
        GameObject& parent = Make("parent");
        parent.SetActive(false);
        MakeRecorder("Asleep", &parent.transform());
        // Clears the lines written during creation, leaving the tests with the event lines alone.
        Take();
    }
};

TEST_F(ApplicationEventTest, FocusAndPauseReachEnabledComponentsOfActiveObjects) {
    world.SendApplicationFocus(false);
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    world.SendApplicationFocus(true);
    EXPECT_THAT(Take(), ElementsAre("On.Focus(false)", "On.Pause(true)", "On.Pause(false)",
                                    "On.Focus(true)"));
}

// Being awake is the one condition for Quit, unlike focus and pause, which also need the component
// enabled and its object active.
TEST_F(ApplicationEventTest, QuitReachesEveryAwakeComponent) {
    // Saving on quit must not depend on a component being switched on at that moment.
    world.SendApplicationQuit();
    EXPECT_THAT(Take(), ElementsAre("On.Quit", "Disabled.Quit", "Inactive.Quit"));
}

TEST_F(ApplicationEventTest, DestroyedComponentsHearNothing) {
    Recorder* on = world.FindObjectOfType<Recorder>();
    ASSERT_NE(on, nullptr);
    // No tick follows, so the object still exists when the events are sent; being marked for
    // destruction is enough to silence it.
    world.Destroy(on->gameObject());
    world.SendApplicationPause(true);
    world.SendApplicationQuit();
    EXPECT_THAT(Take(), ElementsAre("Disabled.Quit", "Inactive.Quit"));
}

}  // namespace
}  // namespace coretest
