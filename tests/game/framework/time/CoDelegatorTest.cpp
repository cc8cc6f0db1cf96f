// The routine host: start, wait for completion, stop by handle, routine object or name.

#include "game/framework/CoDelegator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"

namespace {

// Waits are measured in these steps: 30 of them make half a second.
constexpr float kFrame = 1 / 60.f;

// Counts before it waits, so starting it already counts one. It never ends by itself, and it keeps
// a reference, so the counter must outlive its last step.
engine::Routine CountFrames(int& counter) {
    for (;;) {
        ++counter;
        co_await engine::NextFrame{};
    }
}

engine::Routine WaitThenMark(float seconds, bool& done) {
    co_await engine::WaitForSeconds{seconds};
    done = true;
}

// The handle is taken by value and so stays alive inside the routine while it waits.
engine::Routine AwaitHandle(engine::RoutineHandle handle, bool& resumed) {
    co_await handle;
    resumed = true;
}

class CoDelegatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoDelegator::ResetForTests();
        world_ = std::make_unique<engine::World>();
        world_->MakeCurrent();
    }
    void TearDown() override {
        // Destroying the world ends the host and its routines, and the singleton is reset after
        // that.
        world_.reset();
        CoDelegator::ResetForTests();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world_->Tick(kFrame);
        }
    }
    std::unique_ptr<engine::World> world_;
};

TEST_F(CoDelegatorTest, RunsRoutinesFrameByFrame) {
    int counter = 0;
    engine::RoutineHandle handle = CoDelegator::Coroutine(CountFrames(counter));
    EXPECT_EQ(counter, 1);  // the first step runs at once
    EXPECT_TRUE(handle.IsRunning());
    Frames(3);
    EXPECT_EQ(counter, 4);
    // No host was added to this world, so the first use made one under this name.
    EXPECT_EQ(CoDelegator::Instance().gameObject().name(), "CoDelegator");
}

TEST_F(CoDelegatorTest, StopsByHandleRoutineOrName) {
    enum class Key { Handle, Routine, Name };
    for (Key key : {Key::Handle, Key::Routine, Key::Name}) {
        SCOPED_TRACE(static_cast<int>(key));
        int stopped = 0;
        int other = 0;
        // The routine is kept in a variable because the same object later serves as the key to
        // stop it.
        engine::Routine routine = CountFrames(stopped);
        engine::RoutineHandle handle = CoDelegator::Coroutine(routine, "Count");
        engine::RoutineHandle otherHandle = CoDelegator::Coroutine(CountFrames(other), "Other");
        Frames(2);
        switch (key) {
            case Key::Handle:
                CoDelegator::StopCoroutineEx(handle);
                break;
            case Key::Routine:
                CoDelegator::StopCoroutineEx(routine);
                break;
            case Key::Name:
                CoDelegator::StopCoroutineEx("Count");
                break;
        }
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_TRUE(otherHandle.IsRunning());
        Frames(3);
        // One count at the start and two frames make 3, and the three frames after the stop add
        // nothing. The other routine goes on to 1 + 2 + 3 = 6, which shows that only the chosen
        // one was stopped.
        EXPECT_EQ(stopped, 3);
        EXPECT_EQ(other, 6);
        // It refers to a counter that ends with this pass of the loop, so it can't be left
        // running.
        CoDelegator::StopCoroutineEx(otherHandle);
    }
}

// Twenty frames are a third of a second, short of the 0.5 second wait, and forty are two thirds,
// past it. The outer routine must stay suspended until the inner one has ended.
TEST_F(CoDelegatorTest, ARoutineCanWaitForAnotherToEnd) {
    bool waited = false;
    bool resumed = false;
    engine::RoutineHandle inner = CoDelegator::Coroutine(WaitThenMark(0.5f, waited));
    CoDelegator::Coroutine(AwaitHandle(inner, resumed));
    Frames(20);
    EXPECT_FALSE(waited);
    EXPECT_FALSE(resumed);
    Frames(20);
    EXPECT_TRUE(waited);
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(inner.IsRunning());
}

TEST_F(CoDelegatorTest, UsesTheHostOnTheStartUpObject) {
    engine::GameObject& launch = world_->CreateGameObject("Launch");
    CoDelegator& host = launch.AddComponent<CoDelegator>();
    int counter = 0;
    CoDelegator::Coroutine(CountFrames(counter), "Count");
    // A host that already exists is used, so no second object is created.
    EXPECT_EQ(&CoDelegator::Instance(), &host);
    EXPECT_EQ(world_->Find("CoDelegator"), nullptr);
    world_->Destroy(launch);  // the host's routines end with it, at the end of this frame
    Frames(1);
    // The count is taken after the frame of the destruction, so it doesn't matter whether the
    // routine still ran in that frame.
    const int atDestroy = counter;
    Frames(3);
    EXPECT_EQ(counter, atDestroy);
}

}  // namespace
