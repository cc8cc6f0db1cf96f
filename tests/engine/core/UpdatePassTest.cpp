// The Update and LateUpdate passes call only the components that have such a hook and are
// enabled on an active object, and keep creation order through every change of those, also
// while a pass runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/UpdateList.h"
#include "tests/engine/core/Recorder.h"

namespace coretest {
namespace {

using engine::Component;
using engine::GameObject;
using testing::ElementsAre;
using testing::IsEmpty;

// Per-frame work in one pass only.
class OnlyUpdate final : public Component {
public:
    OnlyUpdate(std::string tag, Lines& log) : tag_(std::move(tag)), log_(log) {}

private:
    void Update() override { log_.push_back(tag_ + ".Update"); }
    std::string tag_;
    // The log belongs to the test fixture and is held by reference, so it has to outlive the
    // component.
    Lines& log_;
};

// The mirror of OnlyUpdate: it overrides LateUpdate alone, so a correct world counts it in the
// LateUpdate pass and not in the Update pass.
class OnlyLateUpdate final : public Component {
public:
    OnlyLateUpdate(std::string tag, Lines& log) : tag_(std::move(tag)), log_(log) {}

private:
    void LateUpdate() override { log_.push_back(tag_ + ".LateUpdate"); }
    std::string tag_;
    Lines& log_;
};

// Overrides no hook, so neither pass should keep it. It also needs no constructor arguments, which
// lets UpdateListTest build a plain vector of components without a world.
class Quiet final : public Component {};

class UpdatePassTest : public WorldTest {};

TEST_F(UpdatePassTest, ComponentsWithoutAHookLeaveThatPass) {
    GameObject& object = Make("o");
    // The five hookless components come first, so any that stayed in a pass would show in the
    // sizes below: the object carries eight added components, yet each pass must hold two.
    for (int i = 0; i < 5; ++i) {
        object.AddComponent<Quiet>();
    }
    object.AddComponent<OnlyUpdate>("U", log);
    object.AddComponent<OnlyLateUpdate>("L", log);
    Add(object, "R");
    Take();
    EXPECT_THAT(Tick(),
                ElementsAre("R.Start", "U.Update", "R.Update", "L.LateUpdate", "R.LateUpdate"));
    // The argument picks the pass: false reads the Update pass, true the LateUpdate pass.
    EXPECT_EQ(world.updatePassSize(false), 2u) << "U and R";
    EXPECT_EQ(world.updatePassSize(true), 2u) << "L and R";
    // A second frame shows that the remaining members keep their order and that Start is not
    // repeated.
    EXPECT_THAT(Tick(), ElementsAre("U.Update", "R.Update", "L.LateUpdate", "R.LateUpdate"));
}

// The order of a pass comes from creation, not from when a component joined it. A, B and C are
// created in that order, taken out in different ways and brought back in another order.
TEST_F(UpdatePassTest, ReEnabledAndReactivatedComponentsKeepTheirPlace) {
    Recorder& a = MakeRecorder("A");
    GameObject& middle = Make("m");
    Recorder& b = Add(middle, "B");
    Recorder& c = MakeRecorder("C");
    Tick();
    Take();
    b.SetEnabled(false);
    a.SetEnabled(false);
    // B is out through its own flag and A likewise, which leaves one of three.
    EXPECT_EQ(world.updatePassSize(false), 1u) << "only C is left";
    middle.SetActive(false);
    b.SetEnabled(true);  // on an inactive object: still out
    EXPECT_EQ(world.updatePassSize(false), 1u);
    // From here the components come back as C, then A, then B once its object is active. Appending
    // each one at the end would give C, A, B, while the check below wants A, B, C.
    c.SetEnabled(false);
    c.SetEnabled(true);
    a.SetEnabled(true);
    middle.SetActive(true);
    Take();
    EXPECT_THAT(Only(Tick(), "Update"), ElementsAre("A.Update", "B.Update", "C.Update"));
    EXPECT_EQ(world.updatePassSize(false), 3u);
}

// One change made while the Update pass runs. Both indices count in creation order, so 0 is A and
// 3 is D, and comparing them tells whether the target lies ahead of the running component or
// behind it.
struct MidPassCase {
    // Becomes the suffix of the generated test's name, so it must be unique among the cases and
    // made of letters, digits or underscores.
    const char* name;
    // What the component at `actor` does in its Update to the one at `target` (0..3).
    int actor;
    int target;
    bool enable;  // else disable
    // The Update lines expected in the very frame of the change, in call order.
    std::vector<std::string> updates;
};

class MidPassTest : public UpdatePassTest, public testing::WithParamInterface<MidPassCase> {};

// The rule under test: a pass behaves as if it walked all components in creation order and looked
// at each one's state on reaching it. A change ahead of the walk counts in this frame, a change
// behind it only in the next.
TEST_P(MidPassTest, ChangesDuringThePassActAsOnAWalkOverEveryComponent) {
    const MidPassCase& k = GetParam();
    std::vector<Recorder*> r;
    for (const char* tag : {"A", "B", "C", "D"}) {
        r.push_back(&MakeRecorder(tag));
    }
    // A full frame with everything enabled comes first, so all four have started before the
    // change. A target that is to be enabled is switched off only afterwards.
    Tick();
    if (k.enable) {
        r[static_cast<size_t>(k.target)]->SetEnabled(false);
    }
    Take();
    Recorder& target = *r[static_cast<size_t>(k.target)];
    const bool enable = k.enable;
    r[static_cast<size_t>(k.actor)]->onUpdate = [&target, enable](Recorder&) {
        target.SetEnabled(enable);
    };
    EXPECT_THAT(Only(Tick(), "Update"), testing::ElementsAreArray(k.updates));
}

// Traced for the first two cases: B (1) enables D (3), which the walk has yet to reach, so D
// updates. C (2) enables A (0), which the walk has passed, so A has no line in this frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidPassTest,
    testing::Values(
        MidPassCase{"EnablingALaterOneUpdatesItThisFrame",
                    1,
                    3,
                    true,
                    {"A.Update", "B.Update", "C.Update", "D.Update"}},
        MidPassCase{"EnablingAnEarlierOneWaitsForTheNextFrame",
                    2,
                    0,
                    true,
                    {"B.Update", "C.Update", "D.Update"}},
        MidPassCase{"DisablingALaterOneSkipsIt", 0, 2, false, {"A.Update", "B.Update", "D.Update"}},
        MidPassCase{"DisablingAnEarlierOneLeavesTheRest",
                    3,
                    1,
                    false,
                    {"A.Update", "B.Update", "C.Update", "D.Update"}},
        MidPassCase{"DisablingItselfLeavesTheRest",
                    1,
                    1,
                    false,
                    {"A.Update", "B.Update", "C.Update", "D.Update"}}),
    [](const testing::TestParamInfo<MidPassCase>& p) { return p.param.name; });

// Leaving and rejoining within one pass must neither lose a component nor call it twice. B goes
// through its own flag, C through its object, and both lie ahead of A, which makes the changes.
TEST_F(UpdatePassTest, SwitchedOffAndOnAgainDuringThePassIsCalledOnce) {
    Recorder& a = MakeRecorder("A");
    Recorder& b = MakeRecorder("B");
    Recorder& c = MakeRecorder("C");
    Tick();
    Take();
    a.onUpdate = [&](Recorder&) {
        b.SetEnabled(false);
        c.gameObject().SetActive(false);
        b.SetEnabled(true);
        c.gameObject().SetActive(true);
        MakeRecorder("D");  // made during the pass: waits for the next frame
    };
    EXPECT_THAT(Only(Tick(), "Update"), ElementsAre("A.Update", "B.Update", "C.Update"));
    // The hook has to go before the next frame, or A would create another D each time it updates.
    a.onUpdate = nullptr;
    // B calls A back on: A is earlier, so it waits; D starts.
    a.SetEnabled(false);
    b.onUpdate = [&](Recorder&) { a.SetEnabled(true); };
    EXPECT_THAT(Only(Tick(), "Update"), ElementsAre("B.Update", "C.Update", "D.Update"));
    b.onUpdate = nullptr;
    // A rejoined last but is called first again, because it takes back its place by creation
    // order.
    EXPECT_THAT(Only(Tick(), "Update"),
                ElementsAre("A.Update", "B.Update", "C.Update", "D.Update"));
}

TEST_F(UpdatePassTest, DestroyedAndReaddedComponentsLeaveNoStaleEntry) {
    GameObject& object = Make("o");
    Recorder& a = Add(object, "A");
    Recorder& b = MakeRecorder("B");
    Tick();
    Take();
    // B has no Update line in this frame although it comes after A, so a destroyed component drops
    // out of the running pass at once. Both references are dead once the Tick is over and must not
    // be used again.
    a.onUpdate = [&](Recorder& self) {
        world.Destroy(b);
        world.Destroy(self);
    };
    EXPECT_THAT(Only(Tick(), "Update"), ElementsAre("A.Update"));
    EXPECT_EQ(world.updatePassSize(false), 0u);
    // Only the component A was destroyed, so its object is still there to take a new one. C gets
    // its own Start and is the sole member of each pass.
    Add(object, "C");
    Take();
    EXPECT_THAT(Tick(), ElementsAre("C.Start", "C.Update", "C.LateUpdate"));
    world.Clear();
    EXPECT_EQ(world.updatePassSize(false), 0u);
    EXPECT_EQ(world.updatePassSize(true), 0u);
    EXPECT_THAT(Tick(), IsEmpty());
}

// The list alone, with the members changing under a running pass.
TEST(UpdateListTest, APassMeetsLaterMembersAndNoneTwice) {
    // The component with order n sits at index n - 1. The vector never grows, so the addresses
    // kept in the list and in seen stay valid.
    std::vector<Quiet> parts(6);
    engine::UpdateList list;
    // Starting with even orders leaves gaps, so the callback can insert one member before the
    // running one and one after it.
    for (std::uint64_t order : {2u, 4u, 6u}) {
        list.Add(parts[order - 1], order);
    }
    std::vector<const Component*> seen;
    // The limit of 100 lies above every order used here, so it cuts nothing off.
    list.Run(100, [&](Component& c) {
        seen.push_back(&c);
        if (&c == &parts[1]) {      // at order 2
            list.Add(parts[0], 1);  // before: not this pass
            list.Add(parts[4], 5);  // after: this pass
            list.Remove(4);         // after: skipped
            list.Remove(2);         // itself
            list.Add(parts[1], 2);  // and back (its hole)
        }
    });
    EXPECT_THAT(seen, ElementsAre(&parts[1], &parts[4], &parts[5]));
    // Three members at the start, plus 1 and 5, minus 4; order 2 leaves and returns, so four
    // remain.
    EXPECT_EQ(list.size(), 4u) << "1, 2, 5 and 6";
    seen.clear();
    // The limit is exclusive, so orders 1, 2 and 5 run. Order 1, added too late for the first
    // pass, now comes first.
    list.Run(6, [&](Component& c) { seen.push_back(&c); });
    EXPECT_THAT(seen, ElementsAre(&parts[0], &parts[1], &parts[4])) << "6 is past the limit";
}

}  // namespace
}  // namespace coretest
