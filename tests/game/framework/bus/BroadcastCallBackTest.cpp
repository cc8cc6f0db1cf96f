// Listener identity: target object and handler, however and wherever the listener was made.

#include "game/framework/BroadcastCallBack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks that two listeners compare equal exactly when both the object and the handler match, and
// that calling a listener reaches the function it was built from. The handlers write their names
// to the shared g_calls, so the call test clears it first and then compares the whole list, which
// checks the order as well as which handlers ran. The equality and copy tests compare listeners
// without invoking them.
std::vector<std::string> g_calls;

struct Window {
    void GoldChange(const BoxArray&) { g_calls.push_back("Window.GoldChange"); }
    void DiamondChange(const BoxArray&) { g_calls.push_back("Window.DiamondChange"); }
    void Peek(const BoxArray&) const { g_calls.push_back("Window.Peek"); }
};

struct Base {
    virtual ~Base() = default;
    virtual void OnMsg(const BoxArray&) { g_calls.push_back("Base.OnMsg"); }
};
struct Derived : Base {
    void OnMsg(const BoxArray&) override { g_calls.push_back("Derived.OnMsg"); }
};

// Two bases, so the second one sits at another address than the object.
struct First {
    virtual ~First() = default;
    int pad = 0;
};
struct Second {
    virtual ~Second() = default;
    void OnSecond(const BoxArray&) { g_calls.push_back("Second.OnSecond"); }
};
// A handler inherited from Second needs its this pointer moved from the start of Both to the
// Second part, so the offset matters both when listeners are compared and when they are called.
struct Both : First, Second {};

void FreeA(const BoxArray&) {
    g_calls.push_back("FreeA");
}
void FreeB(const BoxArray&) {
    g_calls.push_back("FreeB");
}

TEST(BroadcastCallBack, EqualWhenTargetAndHandlerAreEqual) {
    Window w1;
    Window w2;
    Derived d;
    Both both;
    const struct {
        const char* what;
        // Each side is built from its own braces, so {&w1, &Window::GoldChange} written twice
        // gives two separate listeners that must still match.
        BroadcastCallBack left;
        BroadcastCallBack right;
        bool equal;
    } cases[] = {
        {"same object and method", {&w1, &Window::GoldChange}, {&w1, &Window::GoldChange}, true},
        {"other object", {&w1, &Window::GoldChange}, {&w2, &Window::GoldChange}, false},
        {"other method", {&w1, &Window::GoldChange}, {&w1, &Window::DiamondChange}, false},
        {"const method", {&w1, &Window::Peek}, {&w1, &Window::Peek}, true},
        {"const vs other", {&w1, &Window::Peek}, {&w1, &Window::GoldChange}, false},
        {"same free function", {&FreeA}, {&FreeA}, true},
        {"other free function", {&FreeA}, {&FreeB}, false},
        {"base method through derived or base pointer",
         {&d, &Base::OnMsg},
         {static_cast<Base*>(&d), &Base::OnMsg},
         true},
        {"second base through object or base pointer",
         {&both, &Second::OnSecond},
         {static_cast<Second*>(&both), &Second::OnSecond},
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
        // Compared the other way round as well, so an equality that depends on which operand comes
        // first fails here.
        EXPECT_EQ(c.right == c.left, c.equal) << c.what;
    }
}

TEST(BroadcastCallBack, CallsTheBoundHandler) {
    Window w;
    Derived d;
    Both both;
    g_calls.clear();
    const BroadcastCallBack listeners[] = {
        {&w, &Window::GoldChange},  {&w, &Window::Peek}, {&FreeB},
        {&d, &Base::OnMsg},  // virtual: the override runs
        {&both, &Second::OnSecond},
    };
    for (const BroadcastCallBack& l : listeners) {
        l(BoxArray::Empty());
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Window.GoldChange", "Window.Peek", "FreeB",
                                                 "Derived.OnMsg", "Second.OnSecond"}));
}

TEST(BroadcastCallBack, CopiesKeepIdentity) {
    Window w;
    BroadcastCallBack original(&w, &Window::GoldChange);
    BroadcastCallBack copy = original;
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.target(), &w);
    // A free function has no object behind it, so its listener reports a null target.
    EXPECT_EQ(BroadcastCallBack(&FreeA).target(), nullptr);
}

}  // namespace
