// Ray queries: the closest collider, layer masks, enabled flags, triggers, distances.

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// The boxes line up on the ray from the origin, so leaving one out of a query brings up the next
// one's name. The tests change layers, flags and positions freely, because gtest builds a new
// fixture, world and boxes for each of them.
class RaycastTest : public PhysicsTest {
protected:
    // Three static boxes in a row along +Z at z = 2, 4, 6 (fronts at 1.5, 3.5, 5.5).
    void SetUp() override {
        near_ = &StaticBox("Near", {0, 0, 2}, {1, 1, 1});
        middle_ = &StaticBox("Middle", {0, 0, 4}, {1, 1, 1});
        far_ = &StaticBox("Far", {0, 0, 6}, {1, 1, 1});
    }
    // The name of what a ray from the origin along +Z hits first, or "" for nothing.
    std::string FirstHit(std::uint32_t mask = Physics::DefaultRaycastLayers,
                         float maxDistance = Physics::Infinity,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        // A miss and a filtered hit both end as "", so the objects need distinct, non-empty names
        // for the comparison to tell them apart.
        RaycastHit hit;
        if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, maxDistance, mask, &hit, triggers)) {
            return "";
        }
        return hit.collider->gameObject().name();
    }
    BoxCollider* near_ = nullptr;
    BoxCollider* middle_ = nullptr;
    BoxCollider* far_ = nullptr;
};

TEST_F(RaycastTest, ReportsTheClosestColliderWithPointNormalAndDistance) {
    RaycastHit hit;
    // The direction has length 3, yet the distance is expected in world units: Near's front face
    // is at 2 - 0.5 = 1.5, not at 0.5 lengths of the vector.
    ASSERT_TRUE(Physics::Raycast({0.2f, 0.1f, 0}, {0, 0, 3}, &hit));  // direction need not be unit
    EXPECT_EQ(hit.collider, near_);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
    EXPECT_TRUE(Vector3::Approximately(hit.point, {0.2f, 0.1f, 1.5f}, 1e-5f));
    EXPECT_TRUE(Vector3::Approximately(hit.normal, {0, 0, -1}, 1e-5f));
    EXPECT_EQ(hit.transform(), &near_->transform());
    // The boxes have no Rigidbody, so the hit must give null here instead of a body.
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(RaycastTest, LayerMasksEnabledFlagsAndDistance) {
    const int ray = LayerMask::NameToLayer("Ray");
    // Only Middle goes on this layer, so the mask built from the same name has to pass over Near,
    // although Near is closer.
    middle_->gameObject().SetLayer(ray);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::uint32_t mask;
        float maxDistance;
        const char* expected;
    };
    // Each arrange function changes Near alone and runs in the loop below, not while the table is
    // built. The two short distances lie either side of Near's face at 1.5: 1.4 misses and 1.6
    // hits.
    const std::vector<Case> cases = {
        {"default mask, nearest first", [] {}, Physics::DefaultRaycastLayers, Physics::Infinity,
         "Near"},
        {"only the Ray layer", [] {}, LayerMask::GetMask({"Ray"}), Physics::Infinity, "Middle"},
        {"nothing in the mask", [] {}, 0u, Physics::Infinity, ""},
        {"too short to reach", [] {}, Physics::DefaultRaycastLayers, 1.4f, ""},
        {"just long enough", [] {}, Physics::DefaultRaycastLayers, 1.6f, "Near"},
        {"near collider disabled", [this] { near_->SetEnabled(false); },
         Physics::DefaultRaycastLayers, Physics::Infinity, "Middle"},
        {"near object inactive", [this] { near_->gameObject().SetActive(false); },
         Physics::DefaultRaycastLayers, Physics::Infinity, "Middle"},
        {"near object on Ignore Raycast", [this] { near_->gameObject().SetLayer(2); },
         Physics::DefaultRaycastLayers, Physics::Infinity, "Middle"},
        {"Ignore Raycast still hit when asked for", [this] { near_->gameObject().SetLayer(2); },
         LayerMask::Everything, Physics::Infinity, "Near"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changes made by one case would last into the next. Without these three resets, the case
        // that disables the collider would leave Near out of all the later ones.
        near_->SetEnabled(true);
        near_->gameObject().SetActive(true);
        near_->gameObject().SetLayer(0);
        c.arrange();
        EXPECT_EQ(FirstHit(c.mask, c.maxDistance), c.expected);
    }
}

TEST_F(RaycastTest, TriggersAreHitByDefaultUnlessTheQueryOrProjectSaysNot) {
    near_->SetIsTrigger(true);
    EXPECT_EQ(FirstHit(), "Near");
    EXPECT_EQ(
        FirstHit(Physics::DefaultRaycastLayers, Physics::Infinity, QueryTriggerInteraction::Ignore),
        "Middle");
    // The first query ran under the default setting. From here the project setting says no, and
    // the last query shows that an explicit Collide overrides it.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(FirstHit(), "Middle");
    EXPECT_EQ(FirstHit(Physics::DefaultRaycastLayers, Physics::Infinity,
                       QueryTriggerInteraction::Collide),
              "Near");
}

TEST_F(RaycastTest, SeesColliderMovedByGameCodeBeforeAnyStep) {
    // The front face is now at 1 - 0.5 = 0.5, ahead of Near's 1.5. With no Tick in between, the
    // query itself has to take the new Transform into account.
    far_->transform().SetPosition({0, 0, 1});  // now in front of the others, no frame ran
    EXPECT_EQ(FirstHit(), "Far");
}

TEST_F(RaycastTest, FindsTheRightColliderOfABodyMadeOfSeveral) {
    GameObject& cart = world.CreateGameObject("Cart");
    cart.transform().SetPosition({10, 0, 0});
    // The box spans y from -0.25 to 0.25, and the sphere above it reaches 1 + 0.25 = 1.25. Both
    // belong to one body, so the hit must name the right collider and not merely the object.
    auto& low = cart.AddComponent<BoxCollider>();
    low.SetSize({1, 0.5f, 1});
    auto& high = cart.AddComponent<SphereCollider>();
    high.SetRadius(0.25f);
    high.SetCenter({0, 1, 0});
    cart.AddComponent<Rigidbody>().SetUseGravity(false);
    RaycastHit hit;
    ASSERT_TRUE(RayHits({10, 5, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider, &high);
    EXPECT_NEAR(hit.point.y, 1.25f, 1e-5f);
    EXPECT_EQ(hit.rigidbody(), cart.GetComponent<Rigidbody>());
    // At 0.4 from the axis the ray passes the sphere, whose radius is 0.25, but still meets the
    // box, whose half width is 0.5.
    ASSERT_TRUE(RayHits({10.4f, 5, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider, &low);
    EXPECT_NEAR(hit.point.y, 0.25f, 1e-5f);
}

TEST_F(RaycastTest, ExactOnEachShape) {
    GameObject& pill = world.CreateGameObject("Pill");
    pill.transform().SetPosition({-10, 0, 0});
    auto& capsule = pill.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    // The height includes both caps, so the top is at y = 1.5 and a ray from y = 5 travels 3.5.
    // The straight side ends at 1.5 - 0.5 = 1, which keeps the ray at y = 0.7 on the cylinder.
    capsule.SetHeight(3);
    RaycastHit hit;
    ASSERT_TRUE(RayHits({-10, 5, 0}, {0, -1, 0}, &hit));  // onto the top cap
    EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
    ASSERT_TRUE(RayHits({-12, 0.7f, 0}, {1, 0, 0}, &hit));  // onto the side
    EXPECT_NEAR(hit.point.x, -10.5f, 1e-5f);
    EXPECT_TRUE(Vector3::Approximately(hit.normal, {-1, 0, 0}, 1e-5f));
    // Starting inside a shape does not hit it.
    EXPECT_FALSE(RayHits({-10, 0, 0}, {1, 0, 0}, &hit));
    EXPECT_FALSE(RayHits({0, 0, 2}, {0, 1, 0}, &hit));
}

TEST_F(RaycastTest, BadRaysHitNothing) {
    // Four kinds of bad input: a direction without length, a negative distance, a zero distance
    // and a NaN origin. In the two distance cases Near lies on the ray, so only the distance can
    // cause the miss.
    EXPECT_FALSE(RayHits({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0.0f));
    EXPECT_FALSE(RayHits({std::nanf(""), 0, 0}, {0, 0, 1}));
}

// A plain TEST, because the fixture would create a PhysicsWorld. The box is on the ray, so the
// miss comes from the lack of physics and not from an empty scene.
TEST(RaycastWithoutPhysicsTest, HitsNothingAndSaysWhy) {
    LogCapture capture;
    Physics::ResetForTests();
    World world;
    world.MakeCurrent();
    world.CreateGameObject("Box").AddComponent<BoxCollider>();
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u) << "said once, not every frame";
    EXPECT_TRUE(capture.Contains("no PhysicsWorld"));
}

}  // namespace
}  // namespace physics_test
