/*
 * Parses JSON prefabs into live game objects and checks that physics components take their
 * settings from the template fields. The fixture registers the physics component types before each
 * test; Build then parses a string against that registry and instantiates the result in the
 * fixture's world. Later checks read the components back, run frames, or search the captured log
 * for errors.
 */
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsComponents.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsTemplateTest : public PhysicsTest {
protected:
    PhysicsTemplateTest() { RegisterPhysicsComponents(ComponentRegistry::Instance()); }
    // Gives null when parsing fails, so a test can tell a rejected template from one that loads
    // with errors.
    GameObject* Build(const char* json) {
        auto t = Template::Parse(json, "Prefab/Test.json", ComponentRegistry::Instance());
        return t ? world.Instantiate(*t) : nullptr;
    }
};

TEST_F(PhysicsTemplateTest, BodiesAndCollidersComeFromTemplates) {
    GameObject* o = Build(R"({"name": "Box", "transform": {"position": [0, 5, 0]}, "components": [
        {"type": "Rigidbody", "mass": 2, "useGravity": false, "freezeRotation": true,
         "interpolation": "Interpolate"},
        {"type": "BoxCollider", "size": [2, 1, 1], "center": [0, 0.5, 0], "isTrigger": true},
        {"type": "CapsuleCollider", "radius": 0.25, "height": 1, "direction": "Z"}]})");
    ASSERT_TRUE(o);
    auto* body = o->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->mass(), 2.0f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(body->freezeRotation());
    EXPECT_EQ(body->interpolation(), RigidbodyInterpolation::Interpolate);
    auto* box = o->GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->center(), Vector3(0, 0.5f, 0));
    // Ten simulated frames would pull the body below y = 5 if the template's useGravity value had
    // not reached it.
    Frames(10);
    EXPECT_NEAR(o->transform().position().y, 5.0f, 1e-4f) << "gravity is off";
}

TEST_F(PhysicsTemplateTest, UnknownFieldAndBadAxisAreReported) {
    LogCapture log;
    // An unknown field name rejects the whole template, so Build returns null.
    EXPECT_FALSE(
        Build(R"({"name": "A", "components": [{"type": "SphereCollider", "radios": 1}]})"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A (SphereCollider): unknown field \"radios\""));
    // A known field with a bad value is milder: the error is logged, yet the object is still
    // built.
    ASSERT_TRUE(
        Build(R"({"name": "B", "components": [{"type": "CapsuleCollider", "direction": "W"}]})"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "field \"direction\": expected \"X\", \"Y\" or \"Z\""));
    ASSERT_TRUE(Build(
        R"({"name": "C", "components": [{"type": "Rigidbody", "interpolation": "Smooth"}]})"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "field \"interpolation\": expected \"None\" or \"Interpolate\""));
}

}  // namespace
}  // namespace physics_test
