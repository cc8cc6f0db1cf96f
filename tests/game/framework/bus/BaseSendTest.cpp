// The bus: registration order, at most once per listener, snapshots per post, re-entrant posts,
// exceptions reaching the sender. Runs on a bus of its own so payloads need not follow the
// game's message table.

#include "game/framework/BaseSend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Far past the others: looked up in the table, not the flat array of small numbers.
enum class TestMsg { A = 1, B = 2, C = 3, Far = 5000, Negative = -7 };

class TestBus : public BaseSend<TestMsg, TestBus> {};

// Named listeners writing their name into one shared call log; `then` runs after the name.
struct Listener {
    std::string name;
    std::vector<std::string>* calls = nullptr;
    std::function<void(const BoxArray&)> then;

    void Handle(const BoxArray& objs) {
        calls->push_back(name);
        if (then) {
            then(objs);
        }
    }
    void Other(const BoxArray&) { calls->push_back(name + ".Other"); }
    BroadcastCallBack Callback() { return BroadcastCallBack(this, &Listener::Handle); }
};

class BaseSendTest : public ::testing::Test {
protected:
    void SetUp() override { TestBus::ResetForTests(); }
    void TearDown() override { TestBus::ResetForTests(); }

    TestBus& bus() { return TestBus::Instance(); }
    Listener& Make(const std::string& name) {
        Listener& l = listeners_[name];
        l.name = name;
        l.calls = &calls;
        return l;
    }
    void Post(TestMsg type) { bus().BaseSendMsg(type, BoxArray::Empty()); }
    // The call log as "a b c", then cleared.
    std::string TakeCalls() {
        std::ostringstream text;
        for (size_t i = 0; i < calls.size(); ++i) {
            text << (i ? " " : "") << calls[i];
        }
        calls.clear();
        return text.str();
    }

    std::vector<std::string> calls;
    std::map<std::string, Listener> listeners_;
};

TEST_F(BaseSendTest, RegistrationOrderAndAtMostOnce) {
    // "+x" registers listener x for A, "-x" unregisters it; then one post of A.
    const struct {
        const char* ops;
        const char* called;
    } cases[] = {
        {"", ""},
        {"+a", "a"},
        {"+a +b +c", "a b c"},
        {"+c +a +b", "c a b"},
        {"+a +b +a", "a b"},     // a second registration is ignored
        {"+a +a -a", ""},        // ... so one unregistration removes it
        {"+a +b -a +a", "b a"},  // re-registering goes to the end
        {"+a +b +c -b", "a c"},
        {"-a", ""},  // unknown listener: nothing
        {"+a -b", "a"},
        {"+a -a -a +b", "b"},
    };
    for (const auto& c : cases) {
        TestBus::ResetForTests();
        std::istringstream ops(c.ops);
        for (std::string op; ops >> op;) {
            Listener& l = Make(op.substr(1));
            if (op[0] == '+') {
                bus().BaseRegisterMsg(TestMsg::A, l.Callback());
            } else {
                bus().BaseUnregisterMsg(TestMsg::A, l.Callback());
            }
        }
        Post(TestMsg::A);
        EXPECT_EQ(TakeCalls(), c.called) << c.ops;
    }
}

TEST_F(BaseSendTest, MessagesKeepSeparateLists) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    bus().BaseRegisterMsg(TestMsg::A, a.Callback());
    bus().BaseRegisterMsg(TestMsg::B, b.Callback());
    bus().BaseRegisterMsg(TestMsg::B, a.Callback());
    Post(TestMsg::A);
    EXPECT_EQ(TakeCalls(), "a");
    Post(TestMsg::B);
    EXPECT_EQ(TakeCalls(), "b a");
    Post(TestMsg::C);  // nobody ever registered: dropped
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(BaseSendTest, HasListenersFollowsRegistrationForSmallAndLargeNumbers) {
    Listener& a = Make("a");
    for (TestMsg type : {TestMsg::A, TestMsg::Far, TestMsg::Negative}) {
        EXPECT_FALSE(bus().HasListeners(type));
        bus().BaseRegisterMsg(type, a.Callback());
        EXPECT_TRUE(bus().HasListeners(type));
        EXPECT_FALSE(bus().HasListeners(TestMsg::C));
        Post(type);
        EXPECT_EQ(TakeCalls(), "a");
        bus().BaseUnregisterMsg(type, a.Callback());
        EXPECT_FALSE(bus().HasListeners(type));
        Post(type);
        EXPECT_EQ(TakeCalls(), "");
    }
}

TEST_F(BaseSendTest, EmptiedListStaysInTheTable) {
    Listener& a = Make("a");
    bus().BaseRegisterMsg(TestMsg::A, a.Callback());
    bus().BaseUnregisterMsg(TestMsg::A, a.Callback());
    EXPECT_EQ(bus().broadcastTable.count(TestMsg::A), 1u);
    EXPECT_EQ(bus().ListenerCount(TestMsg::A), 0u);
    Post(TestMsg::A);
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(BaseSendTest, SameHandlerOnTwoObjectsIsTwoListeners) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    bus().BaseRegisterMsg(TestMsg::A, BroadcastCallBack(&a, &Listener::Handle));
    bus().BaseRegisterMsg(TestMsg::A, BroadcastCallBack(&b, &Listener::Handle));
    bus().BaseRegisterMsg(TestMsg::A, BroadcastCallBack(&a, &Listener::Other));
    Post(TestMsg::A);
    EXPECT_EQ(TakeCalls(), "a b a.Other");
    // A fresh listener object for (a, Handle) removes exactly that registration.
    bus().BaseUnregisterMsg(TestMsg::A, BroadcastCallBack(&a, &Listener::Handle));
    Post(TestMsg::A);
    EXPECT_EQ(TakeCalls(), "b a.Other");
}

TEST_F(BaseSendTest, EveryListenerGetsTheSameArray) {
    std::vector<const BoxArray*> seen;
    for (const char* name : {"a", "b"}) {
        Listener& l = Make(name);
        l.then = [&seen](const BoxArray& objs) { seen.push_back(&objs); };
        bus().BaseRegisterMsg(TestMsg::A, l.Callback());
    }
    const BoxArray payload{7, 2.5};
    bus().BaseSendMsg(TestMsg::A, payload);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], &payload);
    EXPECT_EQ(seen[1], &payload);
}

TEST_F(BaseSendTest, UnregisterDuringPostTakesEffectNextPost) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& c = Make("c");
    // a removes itself and c; both still run in this post, neither in the next.
    a.then = [&](const BoxArray&) {
        bus().BaseUnregisterMsg(TestMsg::A, a.Callback());
        bus().BaseUnregisterMsg(TestMsg::A, c.Callback());
    };
    for (Listener* l : {&a, &b, &c}) {
        bus().BaseRegisterMsg(TestMsg::A, l->Callback());
    }
    Post(TestMsg::A);
    EXPECT_EQ(TakeCalls(), "a b c");
    Post(TestMsg::A);
    EXPECT_EQ(TakeCalls(), "b");
}

TEST_F(BaseSendTest, RegisterDuringPostTakesEffectNextPost) {
    Listener& a = Make("a");
    Listener& late = Make("late");
    a.then = [&](const BoxArray&) { bus().BaseRegisterMsg(TestMsg::A, late.Callback()); };
    bus().BaseRegisterMsg(TestMsg::A, a.Callback());
    Post(TestMsg::A);
    EXPECT_EQ(TakeCalls(), "a");
    Post(TestMsg::A);
    EXPECT_EQ(TakeCalls(), "a late");
}

TEST_F(BaseSendTest, NestedPostCompletesBeforeTheOuterGoesOn) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& x = Make("x");
    Listener& y = Make("y");
    a.then = [&](const BoxArray&) { Post(TestMsg::B); };
    bus().BaseRegisterMsg(TestMsg::A, a.Callback());
    bus().BaseRegisterMsg(TestMsg::A, b.Callback());
    bus().BaseRegisterMsg(TestMsg::B, x.Callback());
    bus().BaseRegisterMsg(TestMsg::B, y.Callback());
    Post(TestMsg::A);
    EXPECT_EQ(TakeCalls(), "a x y b");
}

TEST_F(BaseSendTest, ALoneListenerMayPostToLongerListsAndItself) {
    // A single listener is called without a snapshot; posts from inside it still reach every
    // listener of theirs, nested twice (the lone one posts B, whose first listener posts A
    // once more, which posts nothing the second time).
    Listener& lone = Make("lone");
    Listener& x = Make("x");
    Listener& y = Make("y");
    int depth = 0;
    lone.then = [&](const BoxArray&) {
        if (++depth == 1) {
            Post(TestMsg::B);
        }
    };
    x.then = [&](const BoxArray&) { Post(TestMsg::A); };
    bus().BaseRegisterMsg(TestMsg::A, lone.Callback());
    bus().BaseRegisterMsg(TestMsg::B, x.Callback());
    bus().BaseRegisterMsg(TestMsg::B, y.Callback());
    Post(TestMsg::A);
    EXPECT_EQ(TakeCalls(), "lone x lone y");
}

TEST_F(BaseSendTest, EachNestingLevelKeepsItsOwnSnapshot) {
    // a posts A once more from inside; the inner post's listener b unregisters c and registers
    // d. The outer post still calls c (its snapshot predates the change) and not d.
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& c = Make("c");
    Listener& d = Make("d");
    int depth = 0;
    a.then = [&](const BoxArray&) {
        if (depth++ == 0) {
            Post(TestMsg::A);
        }
    };
    bool changed = false;
    b.then = [&](const BoxArray&) {
        if (!changed) {
            changed = true;
            bus().BaseUnregisterMsg(TestMsg::A, c.Callback());
            bus().BaseRegisterMsg(TestMsg::A, d.Callback());
        }
    };
    for (Listener* l : {&a, &b, &c}) {
        bus().BaseRegisterMsg(TestMsg::A, l->Callback());
    }
    Post(TestMsg::A);
    EXPECT_EQ(TakeCalls(), "a a b c b c");
    depth = 1;
    Post(TestMsg::A);
    EXPECT_EQ(TakeCalls(), "a b d");
}

TEST_F(BaseSendTest, ThrowingListenerEndsThePostAndReachesTheSender) {
    Listener& a = Make("a");
    Listener& bad = Make("bad");
    Listener& c = Make("c");
    bool fail = true;
    bad.then = [&](const BoxArray&) {
        if (fail) {
            throw std::runtime_error("listener failed");
        }
    };
    for (Listener* l : {&a, &bad, &c}) {
        bus().BaseRegisterMsg(TestMsg::A, l->Callback());
    }
    EXPECT_THROW(Post(TestMsg::A), std::runtime_error);
    EXPECT_EQ(TakeCalls(), "a bad");
    // The bus is whole afterwards, nested posts included.
    fail = false;
    a.then = [&](const BoxArray&) { Post(TestMsg::B); };
    bus().BaseRegisterMsg(TestMsg::B, c.Callback());
    Post(TestMsg::A);
    EXPECT_EQ(TakeCalls(), "a c bad c");
}

TEST_F(BaseSendTest, ThrowFromNestedPostUnwindsBothLevels) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& x = Make("x");
    a.then = [&](const BoxArray&) { Post(TestMsg::B); };
    x.then = [](const BoxArray&) { throw std::runtime_error("inner"); };
    bus().BaseRegisterMsg(TestMsg::A, a.Callback());
    bus().BaseRegisterMsg(TestMsg::A, b.Callback());
    bus().BaseRegisterMsg(TestMsg::B, x.Callback());
    EXPECT_THROW(Post(TestMsg::A), std::runtime_error);
    EXPECT_EQ(TakeCalls(), "a x");
    x.then = nullptr;
    Post(TestMsg::A);
    EXPECT_EQ(TakeCalls(), "a x b");
}

TEST_F(BaseSendTest, WrongUnboxTypeFailsInTheListenerAndReachesTheSender) {
    Listener& reader = Make("reader");
    Listener& after = Make("after");
    reader.then = [](const BoxArray& objs) { (void)objs.Get<int>(0); };
    bus().BaseRegisterMsg(TestMsg::A, reader.Callback());
    bus().BaseRegisterMsg(TestMsg::A, after.Callback());

    const std::int64_t seconds = 90;
    try {
        bus().BaseSendMsg(TestMsg::A, BoxArray{seconds});
        FAIL() << "a 64-bit value read as int must throw";
    } catch (const BoxTypeError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "payload value 0 is " + std::string(TypeNameOf<std::int64_t>()) + ", not int");
    }
    EXPECT_EQ(TakeCalls(), "reader");
    bus().BaseSendMsg(TestMsg::A, BoxArray{90});
    EXPECT_EQ(TakeCalls(), "reader after");
}

}  // namespace
