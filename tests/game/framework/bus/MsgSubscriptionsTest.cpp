// One object's bus listeners subscribed as a table, unsubscribed together, and never left
// behind when the object goes.

#include <gtest/gtest.h>

#include <optional>

#include "game/framework/MsgSubscriptions.h"
#include "game/framework/Send.h"

namespace {

struct Panel {
    int gold = 0;
    int diamonds = 0;
    void GoldChange(const BoxArray&) { ++gold; }
    void DiamondChange(const BoxArray&) { ++diamonds; }
};

class MsgSubscriptionsTest : public ::testing::Test {
protected:
    void SetUp() override { Send::ResetForTests(); }
    void TearDown() override { Send::ResetForTests(); }
    static void PostBoth() {
        Send::SendMsg(SendType::GoldChange, {1.0, 2.0});
        Send::SendMsg(SendType::DiamondChange, {1.0, 2.0});
    }
    static std::size_t Listeners() {
        return Send::Instance().ListenerCount(SendType::GoldChange) +
               Send::Instance().ListenerCount(SendType::DiamondChange);
    }
};

TEST_F(MsgSubscriptionsTest, ATableIsSubscribedAndUnsubscribedTogether) {
    Panel panel;
    MsgSubscriptions subscriptions;
    subscriptions.Subscribe(&panel, {{SendType::GoldChange, &Panel::GoldChange},
                                     {SendType::DiamondChange, &Panel::DiamondChange}});
    EXPECT_TRUE(subscriptions.subscribed());
    PostBoth();
    EXPECT_EQ(panel.gold, 1);
    EXPECT_EQ(panel.diamonds, 1);

    subscriptions.Unsubscribe();
    EXPECT_FALSE(subscriptions.subscribed());
    EXPECT_EQ(Listeners(), 0u);
    PostBoth();
    EXPECT_EQ(panel.gold, 1);
    EXPECT_EQ(panel.diamonds, 1);

    // Subscribing again (a window opened a second time) works as the first time, and a second
    // Subscribe replaces the first table instead of adding to it.
    subscriptions.Subscribe(&panel, {{SendType::GoldChange, &Panel::GoldChange}});
    subscriptions.Subscribe(&panel, {{SendType::DiamondChange, &Panel::DiamondChange}});
    PostBoth();
    EXPECT_EQ(panel.gold, 1);
    EXPECT_EQ(panel.diamonds, 2);
}

TEST_F(MsgSubscriptionsTest, WhatIsStillSubscribedGoesWithTheOwner) {
    Panel panel;
    {
        MsgSubscriptions subscriptions;
        subscriptions.Subscribe(&panel, {{SendType::GoldChange, &Panel::GoldChange},
                                         {SendType::DiamondChange, &Panel::DiamondChange}});
        EXPECT_EQ(Listeners(), 2u);
    }
    EXPECT_EQ(Listeners(), 0u);
    PostBoth();
    EXPECT_EQ(panel.gold, 0);

    // Another listener of the same message stays.
    Panel other;
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack(&other, &Panel::GoldChange));
    {
        MsgSubscriptions subscriptions;
        subscriptions.Subscribe(&panel, {{SendType::GoldChange, &Panel::GoldChange}});
    }
    PostBoth();
    EXPECT_EQ(other.gold, 1);
    EXPECT_EQ(panel.gold, 0);

    // A bus reset while still subscribed (between test cases) is not brought back to life.
    std::optional<MsgSubscriptions> outliving;
    outliving.emplace();
    outliving->Subscribe(&panel, {{SendType::GoldChange, &Panel::GoldChange}});
    Send::ResetForTests();
    outliving.reset();
    EXPECT_FALSE(Send::HasInstance());
}

}  // namespace
