// Listeners and delays whose target component has been destroyed are skipped, never called
// into freed memory; a new object at the old address registers normally.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "game/framework/Send.h"
#include "game/framework/TimeDelayCtrl.h"

namespace {

struct Counter {
    int calls = 0;
};

class Listener : public engine::Component {
public:
    Counter* counter = nullptr;
    void GoldChange(const BoxArray&) { ++counter->calls; }
};

class DestroyedTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Send::ResetForTests();
        TimeDelayCtrl::ResetForTests();
        world = std::make_unique<engine::World>();
        world->MakeCurrent();
    }
    void TearDown() override {
        world.reset();
        TimeDelayCtrl::ResetForTests();
        Send::ResetForTests();
    }
    // Destroys the object; it is freed at the end of the next frame.
    void DestroyAndFree(engine::GameObject& object) {
        world->Destroy(object);
        world->Tick(1 / 60.f);
    }
    Listener& Make(Counter& counter) {
        Listener& l = world->CreateGameObject("L").AddComponent<Listener>();
        l.counter = &counter;
        return l;
    }
    std::unique_ptr<engine::World> world;
};

TEST_F(DestroyedTargetTest, TheBusSkipsListenersWhoseTargetWasDestroyed) {
    Counter first;
    Counter second;
    Listener& a = Make(first);
    Listener& b = Make(second);
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack(&a, &Listener::GoldChange));
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack(&b, &Listener::GoldChange));
    // Destroyed without unregistering: posts skip it, the others are still called.
    DestroyAndFree(b.gameObject());
    Send::SendMsg(SendType::GoldChange, {1.0, 2.0});
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    DestroyAndFree(a.gameObject());
    Send::SendMsg(SendType::GoldChange, {1.0, 2.0});
    EXPECT_EQ(first.calls, 1);
}

TEST_F(DestroyedTargetTest, ANewListenerAtADeadOnesAddressIsRegistered) {
    Counter counter;
    Listener* dead = &Make(counter);
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack(dead, &Listener::GoldChange));
    DestroyAndFree(dead->gameObject());
    // Whatever address the next one gets, it must be called exactly once per post.
    Listener& fresh = Make(counter);
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack(&fresh, &Listener::GoldChange));
    Send::SendMsg(SendType::GoldChange, {1.0, 2.0});
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(Send::Instance().ListenerCount(SendType::GoldChange), 1u) << "the dead one is gone";
}

TEST_F(DestroyedTargetTest, DelaysOnADestroyedTargetAreSkippedAndFreeTheirProxy) {
    Counter counter;
    Listener& target = Make(counter);
    int plain = 0;
    TimeDelayCtrl& ctrl = TimeDelayCtrl::Instance();
    TimeDelayProxy* watched = ctrl.AddDelay(0.1f, &target, [&target] { ++target.counter->calls; });
    ctrl.AddDelay(0.1f, [&plain] { ++plain; });
    world->Destroy(target.gameObject());
    for (int i = 0; i < 10; ++i) {
        world->Tick(1 / 30.f);
    }
    EXPECT_EQ(counter.calls, 0);
    EXPECT_EQ(plain, 1) << "delays without a target fire as before";
    EXPECT_TRUE(watched->IsFree());
    EXPECT_EQ(ctrl.GetDelay(), watched) << "the skipped delay's proxy is reused";
}

}  // namespace
