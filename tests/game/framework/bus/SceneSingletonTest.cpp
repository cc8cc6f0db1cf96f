// Scene singletons: found or created on first access, one per World, second copies removed.

#include "game/framework/SceneSingleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game_test {

// Exercises a component base that keeps one instance per world: Instance() returns the known one,
// else an active copy found in the current world, else one on a new object. Hud counts in its own
// Awake and asks RemoveIfDuplicate() first, while Plain gets the same removal through the default
// Awake. What is remembered is static state, so the fixture resets both types around each world.
// Removal is deferred: a destroyed object is marked at once and leaves the world on the next Tick.
class Hud : public SceneSingleton<Hud> {
public:
    int awakes = 0;

protected:
    void Awake() override {
        // A true result means this copy is already being removed, so returning here keeps its
        // awakes at 0.
        if (RemoveIfDuplicate()) {
            return;
        }
        ++awakes;
    }
};

// Keeps the default Awake.
class Plain : public SceneSingleton<Plain> {};

// A bystander on the duplicate's object.
class Marker : public engine::Component {};

}  // namespace game_test

namespace {

using game_test::Hud;
using game_test::Marker;
using game_test::Plain;

class SceneSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics outlive a test, so they are cleared before the new world exists; otherwise the
        // first lookup could start from an earlier test's component.
        Hud::ResetForTests();
        Plain::ResetForTests();
        world_ = std::make_unique<engine::World>();
        world_->MakeCurrent();
    }
    void TearDown() override {
        // The world and its components go before the statics are cleared, so nothing their
        // teardown does to the statics carries over.
        world_.reset();
        Hud::ResetForTests();
        Plain::ResetForTests();
    }
    engine::World& world() { return *world_; }

    std::unique_ptr<engine::World> world_;
};

TEST_F(SceneSingletonTest, FirstAccessCreatesAnObjectNamedAfterTheType) {
    const size_t before = world().objectCount();
    EXPECT_FALSE(Hud::HasInstance());
    Hud& hud = Hud::Instance();
    EXPECT_EQ(hud.gameObject().name(), "Hud");  // the short name, without namespaces
    EXPECT_EQ(world().objectCount(), before + 1);
    EXPECT_EQ(hud.awakes, 1);
    EXPECT_TRUE(Hud::HasInstance());
    EXPECT_EQ(&Hud::Instance(), &hud);
    EXPECT_EQ(world().objectCount(), before + 1);
}

TEST_F(SceneSingletonTest, FindsAnExistingComponent) {
    engine::GameObject& launch = world().CreateGameObject("Launch");
    Plain& plain = launch.AddComponent<Plain>();
    // Counted after the component is added, so an unchanged count proves that Instance() adopted
    // the one on Launch.
    const size_t before = world().objectCount();
    EXPECT_EQ(&Plain::Instance(), &plain);
    EXPECT_EQ(world().objectCount(), before);
}

TEST_F(SceneSingletonTest, InactiveCopiesAreNotFound) {
    engine::GameObject& hidden = world().CreateGameObject("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Plain>();
    Plain& plain = Plain::Instance();
    EXPECT_NE(&plain.gameObject(), &hidden);
    EXPECT_EQ(plain.gameObject().name(), "Plain");
}

TEST_F(SceneSingletonTest, SecondCopyRemovesItselfAndItsObject) {
    // Each round gets fresh statics and a world of its own, because the previous round's world
    // dies at the end of the loop body.
    for (bool ownAwake : {true, false}) {
        SCOPED_TRACE(ownAwake ? "derived Awake" : "default Awake");
        Hud::ResetForTests();
        Plain::ResetForTests();
        engine::World w;
        w.MakeCurrent();
        engine::GameObject& first = w.CreateGameObject("First");
        engine::GameObject& second = w.CreateGameObject("Second");
        Marker& marker = second.AddComponent<Marker>();
        engine::LogCapture log;
        engine::Component* kept = nullptr;
        if (ownAwake) {
            kept = &first.AddComponent<Hud>();
            Hud& copy = second.AddComponent<Hud>();
            // The copy can still be read here, since its destruction is only completed by the Tick
            // below.
            EXPECT_EQ(copy.awakes, 0);
            EXPECT_EQ(&Hud::Instance(), kept);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has instance destory Hud"));
        } else {
            kept = &first.AddComponent<Plain>();
            second.AddComponent<Plain>();
            EXPECT_EQ(&Plain::Instance(), kept);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has instance destory Plain"));
        }
        EXPECT_TRUE(second.isDestroying());
        EXPECT_TRUE(marker.isDestroying());
        w.Tick(1 / 60.f);
        EXPECT_EQ(w.Find("Second"), nullptr);
        EXPECT_EQ(w.Find("First"), &first);
        // One warning for the whole round: neither keeping the first copy nor finishing the
        // removal logs another.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    }
}

TEST_F(SceneSingletonTest, SecondCopyOnTheInstancesOwnObjectRemovesOnlyItself) {
    engine::GameObject& launch = world().CreateGameObject("Launch");
    Plain& first = launch.AddComponent<Plain>();
    engine::LogCapture log;
    // Destroying the whole object, as for a copy elsewhere, would take the kept instance with it,
    // so here only the second component may go.
    Plain& second = launch.AddComponent<Plain>();
    EXPECT_TRUE(second.isDestroying());
    EXPECT_FALSE(launch.isDestroying());
    world().Tick(1 / 60.f);
    EXPECT_EQ(world().Find("Launch"), &launch);
    EXPECT_EQ(launch.GetComponent<Plain>(), &first);
    EXPECT_EQ(&Plain::Instance(), &first);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has instance destory Plain"));
}

TEST_F(SceneSingletonTest, DestroyedInstanceIsReplacedOnNextAccess) {
    Hud& old = Hud::Instance();
    engine::GameObject& oldObject = old.gameObject();
    world().Destroy(oldObject);
    // Still in the world until the frame ends, but no longer the instance.
    EXPECT_FALSE(Hud::HasInstance());
    // Asked for before the frame ends, while the old Hud still occupies its memory, so the two
    // addresses are bound to differ if a new one was made.
    Hud& fresh = Hud::Instance();
    EXPECT_NE(&fresh, &old);
    // Finishing off the old Hud must not clear the record of its replacement.
    world().Tick(1 / 60.f);
    EXPECT_EQ(&Hud::Instance(), &fresh);

    world().Destroy(fresh.gameObject());
    world().Tick(1 / 60.f);
    EXPECT_FALSE(Hud::HasInstance());
    EXPECT_EQ(Hud::Instance().gameObject().name(), "Hud");
}

TEST_F(SceneSingletonTest, EachWorldHasItsOwn) {
    Hud& first = Hud::Instance();
    engine::World other;
    other.MakeCurrent();
    Hud& second = Hud::Instance();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(&second.world(), &other);
    // Switching back yields the first Hud again, so the answer follows the current world and is
    // not simply the last instance made.
    world().MakeCurrent();
    EXPECT_EQ(&Hud::Instance(), &first);
}

TEST_F(SceneSingletonTest, ResetForTestsForgetsTheInstance) {
    Hud& first = Hud::Instance();
    Hud::ResetForTests();
    EXPECT_FALSE(Hud::HasInstance());
    EXPECT_EQ(&Hud::Instance(), &first);  // found again in the world, not created
}

TEST(SceneSingletonNoWorld, AccessWithoutAWorldThrows) {
    // A world that is still current would let Instance() create a component instead of throwing,
    // so the test is skipped then.
    if (engine::World::HasCurrent()) {
        GTEST_SKIP() << "another test left a World alive";
    }
    game_test::Plain::ResetForTests();
    EXPECT_THROW(game_test::Plain::Instance(), std::logic_error);
    EXPECT_FALSE(game_test::Plain::HasInstance());
}

}  // namespace
