// Transform: world and local poses through nested parents, re-parenting, sibling order, path
// lookups and the cached world matrix.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/math/Mathf.h"

namespace coretest {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::World;

// Returns an AssertionResult instead of a bool so that a failed EXPECT_TRUE prints both vectors.
// The tolerance is absolute, not relative to the size of the values.
testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    if (Vector3::Approximately(a, b, tolerance)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

// Compares what the rotations do to the three axes and not their components, because q and -q are
// the same rotation with opposite signs. Agreement on all three axes fixes the whole rotation.
testing::AssertionResult SameRotation(Quaternion a, Quaternion b) {
    for (const Vector3& axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        if (!Vector3::Approximately(a * axis, b * axis, 2e-4f)) {
            return testing::AssertionFailure()
                   << "rotations differ: (" << a.x << ", " << a.y << ", " << a.z << ", " << a.w
                   << ") vs (" << b.x << ", " << b.y << ", " << b.z << ", " << b.w << ")";
        }
    }
    return testing::AssertionSuccess();
}

// A pose relative to the parent, with angles in degrees.
struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// A point through a chain of local poses, root first, worked out without matrices.
Vector3 ThroughChain(const std::vector<Pose>& chain, Vector3 p) {
    // Goes from the leaf up to the root, and at each level scales, then rotates, then offsets.
    // With poses_ and a zero point the leaf gives (0.5, 0.5, 0), which the middle scales to (0.5,
    // 1.5, 0) before turning it and adding (-4, 0, 1). An empty chain returns the point unchanged.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        p = it->position + Quaternion::Euler(it->euler) * Vector3::Scale(it->scale, p);
    }
    return p;
}

class TransformTest : public testing::Test {
protected:
    GameObject& Make(const std::string& name, Transform* parent = nullptr) {
        return world.CreateGameObject(name, parent);
    }
    // root -> mid -> leaf with rotations, non-uniform scales and offsets.
    std::vector<Transform*> Chain(const std::vector<Pose>& poses) {
        std::vector<Transform*> out;
        Transform* parent = nullptr;
        for (size_t i = 0; i < poses.size(); ++i) {
            // The first object has no parent and becomes a root; each later one hangs under the
            // one before. The setters used here are local, so the numbers can be compared directly
            // with the list of poses.
            Transform& t = Make(std::string("n").append(std::to_string(i)), parent).transform();
            t.SetLocalPosition(poses[i].position);
            t.SetLocalEulerAngles(poses[i].euler);
            t.SetLocalScale(poses[i].scale);
            out.push_back(&t);
            parent = &t;
        }
        return out;
    }

    // GoogleTest builds a new fixture for each test, so every test starts with its own empty
    // world.
    World world;
    // Uneven scales above rotated children produce shear, which a single position, rotation and
    // scale cannot express. That makes these poses a stricter check than uniform scales would be.
    const std::vector<Pose> poses_ = {{{1, 2, 3}, {10, 20, 30}, {2, 1, 0.5f}},
                                      {{-4, 0, 1}, {0, 90, 45}, {1, 3, 1}},
                                      {{0.5f, 0.5f, 0}, {30, 0, -60}, {0.5f, 0.5f, 2}}};
};

TEST_F(TransformTest, WorldPoseComposesThroughNestedParents) {
    const auto chain = Chain(poses_);
    Transform& leaf = *chain.back();
    EXPECT_TRUE(Near(leaf.position(), ThroughChain(poses_, Vector3::zero())));
    // Parent rotations stand on the left, and scale plays no part in the result.
    const Quaternion expected = Quaternion::Euler(poses_[0].euler) *
                                Quaternion::Euler(poses_[1].euler) *
                                Quaternion::Euler(poses_[2].euler);
    EXPECT_TRUE(SameRotation(leaf.rotation(), expected));
    // The product of the three scales per axis: 2 * 1 * 0.5 = 1, 1 * 3 * 0.5 = 1.5 and 0.5 * 1 * 2
    // = 1.
    EXPECT_TRUE(Near(leaf.lossyScale(), {1, 1.5f, 1}));
    EXPECT_TRUE(Near(leaf.forward(), expected * Vector3::forward()));

    for (const Vector3& p : {Vector3(1, 0, 0), Vector3(-2, 3.5f, 0.25f), Vector3(0, 0, -7)}) {
        // Inside this loop the name means a point and hides the fixture's world.
        const Vector3 world = leaf.TransformPoint(p);
        EXPECT_TRUE(Near(world, ThroughChain(poses_, p)));
        EXPECT_TRUE(Near(leaf.InverseTransformPoint(world), p));
        EXPECT_TRUE(Near(leaf.worldToLocalMatrix().MultiplyPoint3x4(world), p, 2e-4f));
        // Directions are turned but not scaled, so the round trip gives back the same length as
        // well.
        EXPECT_TRUE(Near(leaf.InverseTransformDirection(leaf.TransformDirection(p)), p));
        // A vector is rotated and scaled but not offset. Subtracting the leaf's position, which is
        // where its local origin lands, removes the offset from the transformed point.
        EXPECT_TRUE(Near(leaf.TransformVector(p), world - leaf.position()));
    }
}

TEST_F(TransformTest, SettingTheWorldPoseUnderNestedParents) {
    const auto chain = Chain(poses_);
    Transform& leaf = *chain.back();
    const Vector3 target{7, -3, 2};
    leaf.SetPosition(target);
    EXPECT_TRUE(Near(leaf.position(), target));
    // Carrying the stored local position back through the parent must give the target, which shows
    // that the setter converted it into the parent's space.
    EXPECT_TRUE(Near(chain[1]->TransformPoint(leaf.localPosition()), target));
    const Quaternion turn = Quaternion::Euler(-20, 135, 5);
    leaf.SetRotation(turn);
    EXPECT_TRUE(SameRotation(leaf.rotation(), turn));
    EXPECT_TRUE(Near(leaf.position(), target)) << "turning leaves the position alone";
    leaf.SetEulerAngles({0, 45, 0});
    EXPECT_TRUE(SameRotation(leaf.rotation(), Quaternion::Euler(0, 45, 0)));
    // The read-back has to recover the 45 degrees set above from the stored rotation.
    EXPECT_NEAR(leaf.eulerAngles().y, 45.0f, 1e-3f);
    leaf.SetPositionAndRotation({1, 1, 1}, Quaternion::identity());
    EXPECT_TRUE(Near(leaf.position(), {1, 1, 1}));
    EXPECT_TRUE(SameRotation(leaf.rotation(), Quaternion::identity()));
}

TEST_F(TransformTest, CachedPoseFollowsEveryChangeAbove) {
    const auto chain = Chain(poses_);
    Transform& root = *chain[0];
    Transform& mid = *chain[1];
    Transform& leaf = *chain[2];
    // A changeable copy that mirrors the tree. Each change below is made both on a transform and
    // in this list, and the two must agree before check is called.
    std::vector<Pose> poses = poses_;
    // Each call reads the leaf and so brings its cached pose up to date. The next change higher up
    // therefore has to mark that cache as out of date again.
    auto check = [&](const char* what) {
        EXPECT_TRUE(Near(leaf.position(), ThroughChain(poses, Vector3::zero()))) << what;
        EXPECT_TRUE(Near(leaf.TransformPoint({1, 2, 3}), ThroughChain(poses, {1, 2, 3}))) << what;
    };
    check("first read");
    root.SetLocalPosition({5, 5, 5});
    poses[0].position = {5, 5, 5};
    check("root moved");
    mid.SetLocalEulerAngles({0, 0, 90});
    poses[1].euler = {0, 0, 90};
    check("mid turned");
    // Only the middle is read before the root changes again.
    (void)mid.position();
    root.SetLocalScale({1, 2, 1});
    poses[0].scale = {1, 2, 1};
    check("root scaled after reading mid only");
    // The leaf is already out of date when the root turns, and nothing is read in between. The
    // next read has to include both changes.
    leaf.SetLocalPosition({0, 0, 1});
    poses[2].position = {0, 0, 1};
    root.SetLocalEulerAngles({0, 180, 0});
    poses[0].euler = {0, 180, 0};
    check("leaf moved, then root turned before any read");
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalPose) {
    GameObject& holder = Make("holder");
    holder.transform().SetLocalPosition({10, 0, 0});
    holder.transform().SetLocalEulerAngles({0, 90, 0});
    holder.transform().SetLocalScale({2, 2, 2});
    GameObject& item = Make("item");
    item.transform().SetLocalPosition({1, 2, 3});
    item.transform().SetLocalEulerAngles({0, 30, 0});

    // The local pose is recomputed to hold the item still. Relative to the holder it is at (-9, 2,
    // 3); undoing the 90 degree turn gives (-3, 2, -9), and halving for the scale gives (-1.5, 1,
    // -4.5). The local scale becomes 0.5 for the same reason.
    item.transform().SetParent(&holder.transform());  // world pose stays by default
    EXPECT_TRUE(Near(item.transform().position(), {1, 2, 3}));
    EXPECT_TRUE(SameRotation(item.transform().rotation(), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(Near(item.transform().lossyScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(item.transform().localScale(), {0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(item.transform().parent(), &holder.transform());
    EXPECT_EQ(item.parentObject(), &holder);
    EXPECT_EQ(item.scene(), &world.activeScene());
    // The item has left the list of roots, so just the holder is counted.
    EXPECT_EQ(world.activeScene().rootCount(), 1);

    item.transform().SetParent(nullptr, true);
    EXPECT_TRUE(Near(item.transform().position(), {1, 2, 3}));
    EXPECT_TRUE(Near(item.transform().localScale(), {1, 1, 1}));
    EXPECT_EQ(world.activeScene().rootCount(), 2);
    EXPECT_EQ(world.activeScene().roots().back(), &item.transform()) << "a new root goes last";

    // Keeping the local pose moves the item in the world. (1, 2, 3) is doubled to (2, 4, 6),
    // turned to (6, 4, -2) and offset to (16, 4, -2), and the rotation becomes 90 + 30 = 120
    // degrees.
    item.transform().SetParent(&holder.transform(), false);  // local pose stays
    EXPECT_TRUE(Near(item.transform().localPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(item.transform().position(), holder.transform().TransformPoint({1, 2, 3})));
    EXPECT_TRUE(SameRotation(item.transform().rotation(), Quaternion::Euler(0, 120, 0)));
}

TEST_F(TransformTest, ReparentingFollowsActivation) {
    GameObject& off = Make("off");
    off.SetActive(false);
    GameObject& item = Make("item");
    item.transform().SetParent(&off.transform());
    // The item's own flag stays on under an inactive parent. Just the combined state changes, so
    // leaving that parent makes the item active again without another SetActive call.
    EXPECT_TRUE(item.activeSelf());
    EXPECT_FALSE(item.activeInHierarchy());
    item.transform().SetParent(nullptr);
    EXPECT_TRUE(item.activeInHierarchy());
}

TEST_F(TransformTest, AParentInsideTheOwnSubtreeIsRefused) {
    GameObject& a = Make("a");
    GameObject& b = Make("b", &a.transform());
    GameObject& c = Make("c", &b.transform());
    // Tries the object itself, its child and its grandchild, since each of them would close a loop
    // in the hierarchy.
    for (GameObject* target : {&a, &b, &c}) {
        // A new capture for each target, so an error logged for an earlier one cannot satisfy the
        // check for a later one.
        LogCapture logged;
        a.transform().SetParent(&target->transform());
        EXPECT_TRUE(logged.Contains(LogLevel::Error, "own descendant")) << target->name();
        EXPECT_EQ(a.transform().parent(), nullptr);
    }
    // A refused call must leave the rest of the tree as it was, with both links below still in
    // place.
    EXPECT_EQ(b.transform().parent(), &a.transform());
    EXPECT_EQ(c.transform().parent(), &b.transform());
    EXPECT_EQ(a.childCount(), 1);
    EXPECT_TRUE(c.transform().IsChildOf(a.transform()));
    EXPECT_FALSE(a.transform().IsChildOf(c.transform()));
    EXPECT_EQ(c.transform().root(), &a.transform());
}

// Joins the names into one string, which shows the order directly because the names used have one
// letter each.
std::string Order(const std::vector<Transform*>& list) {
    std::string out;
    for (const Transform* t : list) {
        out += t->gameObject().name();
    }
    return out;
}

std::string Children(const Transform& parent) {
    std::string out;
    for (int i = 0; i < parent.childCount(); ++i) {
        out += parent.GetChild(i)->gameObject().name();
    }
    return out;
}

TEST_F(TransformTest, SiblingOrderOfChildrenAndRoots) {
    GameObject& p = Make("p");
    for (const char* name : {"a", "b", "c", "d"}) {
        Make(name, &p.transform());
    }
    Transform& pt = p.transform();
    EXPECT_EQ(Children(pt), "abcd");
    // The index is the final position: b is taken out of abcd, leaving acd, and put back at index
    // 2, giving acbd.
    pt.Find("b")->SetSiblingIndex(2);
    EXPECT_EQ(Children(pt), "acbd");
    EXPECT_EQ(pt.Find("b")->GetSiblingIndex(), 2);
    pt.Find("d")->SetAsFirstSibling();
    EXPECT_EQ(Children(pt), "dacb");
    pt.Find("d")->SetAsLastSibling();
    EXPECT_EQ(Children(pt), "acbd");
    pt.Find("c")->SetSiblingIndex(99);
    EXPECT_EQ(Children(pt), "abdc") << "clamped to the end";
    pt.Find("c")->SetSiblingIndex(-5);
    EXPECT_EQ(Children(pt), "cabd") << "clamped to the front";

    Make("q");
    Make("r");
    EXPECT_EQ(Order(world.activeScene().roots()), "pqr");
    p.transform().SetAsLastSibling();
    EXPECT_EQ(Order(world.activeScene().roots()), "qrp");
    // In qrp the entry at index 1 is r, so moving it to the front gives rqp.
    world.activeScene().roots()[1]->SetAsFirstSibling();
    EXPECT_EQ(Order(world.activeScene().roots()), "rqp");
    // For a root the index is its place among the roots of its scene.
    EXPECT_EQ(p.transform().GetSiblingIndex(), 2);

    LogCapture logged;
    // With four children the last valid index is 3, so 4 is the first one past the end. Each of
    // the three bad lookups returns null and logs one error.
    EXPECT_EQ(pt.GetChild(4), nullptr);
    EXPECT_EQ(pt.GetChild(-1), nullptr);
    EXPECT_EQ(p.childAt(9), nullptr);
    EXPECT_EQ(logged.Count(LogLevel::Error), 3u);
}

TEST_F(TransformTest, FindFollowsAPathOfChildNames) {
    GameObject& root = Make("root");
    GameObject& boxs = Make("boxs", &root.transform());
    GameObject& zero = Make("0", &boxs.transform());
    Make("1", &boxs.transform());
    GameObject& lid = Make("lid", &zero.transform());
    boxs.SetActive(false);  // inactive children are found too
    const Transform& r = root.transform();
    struct Case {
        const char* path;
        const GameObject* expected;
    };
    // A path starts at the direct children and has to match all the way: "0" fails because that
    // object is one level further down, and "boxs/0/lid/x" fails because lid has no child x.
    const Case cases[] = {{"boxs", &boxs},     {"boxs/0", &zero}, {"boxs/0/lid", &lid},
                          {"boxs/2", nullptr}, {"nope", nullptr}, {"boxs//0", nullptr},
                          {"0", nullptr},      {"", &root},       {"boxs/0/lid/x", nullptr}};
    for (const Case& c : cases) {
        const Transform* found = r.Find(c.path);
        EXPECT_EQ(found ? &found->gameObject() : nullptr, c.expected) << "\"" << c.path << "\"";
    }
}

TEST_F(TransformTest, TranslateRotateAndLookAt) {
    Transform& t = Make("t").transform();
    t.SetLocalEulerAngles({0, 90, 0});
    t.Translate({0, 0, 2});  // along its own forward, which faces +X
    EXPECT_TRUE(Near(t.position(), {2, 0, 0}));
    // The second argument switches to world axes, so the step goes along +Z although the object
    // faces +X.
    t.Translate({0, 0, 1}, true);
    EXPECT_TRUE(Near(t.position(), {2, 0, 1}));

    // Rotations accumulate, so the starting angle is restored before each of the two variants.
    t.SetLocalEulerAngles({0, 90, 0});
    t.Rotate({90, 0, 0});  // about its own right (world -Z): forward tips down
    EXPECT_TRUE(Near(t.forward(), Vector3::down()));
    t.SetLocalEulerAngles({0, 90, 0});
    t.Rotate({90, 0, 0}, true);  // about world X: its forward (+X) stays put
    EXPECT_TRUE(Near(t.forward(), Vector3::right()));

    t.SetPosition({0, 0, 0});
    // From the origin the direction is (0, 10, 10), which has equal parts up and forward once
    // normalized.
    t.LookAt({0, 10, 10});
    EXPECT_TRUE(Near(t.forward(), Vector3(0, 1, 1).normalized()));
    EXPECT_GT(t.up().y, 0.0f);
    const Quaternion before = t.rotation();
    t.LookAt(t.position());  // nowhere to look: unchanged
    EXPECT_TRUE(SameRotation(t.rotation(), before));
    // Holds for left-handed axes: up (0, 1, 0) crossed with forward (0, 0, 1) gives right (1, 0,
    // 0).
    EXPECT_TRUE(Near(t.right(), Vector3::Cross(t.up(), t.forward())));
}

// A Transform subclass, as UI objects use.
class TaggedTransform : public Transform {
public:
    int tag = 7;
};

// Counts the world-pose changes it is told about.
class WatchingTransform : public Transform {
public:
    int changes = 0;

protected:
    void OnTransformChanged() override { ++changes; }
};

TEST_F(TransformTest, ASubclassHearsOfEveryChangeToItsWorldPose) {
    GameObject& root = Make("root");
    GameObject& object =
        world.CreateGameObject("watched", std::make_unique<WatchingTransform>(), &root.transform());
    auto& watched = static_cast<WatchingTransform&>(object.transform());
    GameObject& other = Make("other");
    // Creation and parenting may already have been counted, so the checks below compare against
    // this value and not against zero.
    const int atStart = watched.changes;
    watched.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(watched.changes, atStart + 1);
    root.transform().SetLocalPosition({0, 1, 0});
    root.transform().SetLocalEulerAngles({0, 30, 0});  // no read in between
    // One for the object's own move and one for each of the two root changes. The second root
    // change counts although nothing read the pose after the first, so a pose that is already out
    // of date must not suppress the call.
    EXPECT_EQ(watched.changes, atStart + 3);
    (void)watched.position();
    root.transform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(watched.changes, atStart + 4);
    watched.SetParent(&other.transform());
    // A lower limit and not an exact count, because changing the parent may report more than one
    // change.
    EXPECT_GT(watched.changes, atStart + 4);
    const int beforeSibling = watched.changes;
    // The watched object is the single child here, so index 0 is the place it already has.
    other.transform().GetChild(0)->SetSiblingIndex(0);
    (void)watched.localPosition();
    EXPECT_EQ(watched.changes, beforeSibling) << "reading and sibling order change no pose";
}

TEST_F(TransformTest, ObjectsCanCarryATransformSubclass) {
    GameObject& parent = Make("parent");
    GameObject& ui =
        world.CreateGameObject("ui", std::make_unique<TaggedTransform>(), &parent.transform());
    // The transform is found like any other component, and by its subclass type.
    auto* tagged = ui.GetComponent<TaggedTransform>();
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(&ui.transform(), tagged);
    EXPECT_EQ(&tagged->gameObject(), &ui);
    EXPECT_EQ(parent.transform().GetChild(0), tagged);
    // The subclass takes the place of the default transform and is not added beside it.
    EXPECT_EQ(ui.componentCount(), 1u);
}

}  // namespace
}  // namespace coretest
