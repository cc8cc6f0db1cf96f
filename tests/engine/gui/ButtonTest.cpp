// Buttons: listener identity, interactability and press feedback.

#include <gtest/gtest.h>

#include <functional>

#include "GuiTestSupport.h"
#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/UIEvent.h"

namespace engine::testing_gui {
namespace {

// Half of the 750 x 1334 screen, where an element placed at {0, 0} in the canvas has its middle.
constexpr Vector2 kCentre{375, 667};

// A panel with two click handlers, the way windows bind their buttons.
class Panel : public Component {
public:
    void OnBuyClick() { ++buys; }
    void OnCloseClick() { ++closes; }
    int buys = 0;
    int closes = 0;
};

// Not an engine object: identity still comes from the target and method.
struct Plain {
    void Hit() { ++hits; }
    int hits = 0;
};

TEST(UIEventTest, ListenersAreAddedOnceAndRemovedByAnEqualAction) {
    World world;
    auto& panel = world.CreateGameObject("Panel").AddComponent<Panel>();
    UIEvent event;
    EXPECT_TRUE(event.AddListener({&panel, &Panel::OnBuyClick}));
    EXPECT_FALSE(event.AddListener({&panel, &Panel::OnBuyClick}));  // same pair: once
    EXPECT_TRUE(event.AddListener({&panel, &Panel::OnCloseClick}));
    event.Invoke();
    EXPECT_EQ(panel.buys, 1);
    EXPECT_EQ(panel.closes, 1);

    // Removed with an action made separately for the same target and method.
    EXPECT_TRUE(event.RemoveListener(UIAction(&panel, &Panel::OnBuyClick)));
    EXPECT_FALSE(event.RemoveListener(UIAction(&panel, &Panel::OnBuyClick)));
    event.Invoke();
    EXPECT_EQ(panel.buys, 1);
    EXPECT_EQ(panel.closes, 2);

    Plain a;
    Plain b;
    event.AddListener({&a, &Plain::Hit});
    EXPECT_FALSE(event.RemoveListener({&b, &Plain::Hit}));  // another target is another listener
    // The failed removal leaves two listeners: the panel's OnCloseClick and Hit on a.
    EXPECT_EQ(event.listenerCount(), 2);
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(event.listenerCount(), 0);
    EXPECT_EQ(panel.closes, 2);
    EXPECT_EQ(a.hits, 0);
}

TEST(UIEventTest, FunctionActionsEqualOnlyTheirCopies) {
    int calls = 0;
    // The two lambdas do the same thing but are separate actions, since a function has no target
    // and method to compare. Only a copy shares the identity of its source, so code that wants to
    // remove such a listener later must keep the action or a copy of it.
    UIAction first([&] { ++calls; });
    UIAction copy = first;
    UIAction twin([&] { ++calls; });
    EXPECT_EQ(first, copy);
    EXPECT_FALSE(first == twin);
    UIEvent event;
    event.AddListener(first);
    EXPECT_FALSE(event.AddListener(copy));
    event.AddListener(twin);
    // The list holds first and twin, as the copy was refused, so calls becomes 2. Removing through
    // the copy takes first out, and the next Invoke adds one more for twin.
    event.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(event.RemoveListener(copy));
    event.Invoke();
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(event.AddListener(UIAction()));  // empty actions are refused
}

TEST(UIEventTest, ListenersMayChangeTheListWhileItRunsAndDeadTargetsAreSkipped) {
    World world;
    auto& panel = world.CreateGameObject("Panel").AddComponent<Panel>();
    UIEvent event;
    int calls = 0;
    // Declared before it is assigned so that the lambda can capture it by reference and remove
    // itself. It must stay alive as long as the event can call it.
    UIAction self;
    self = UIAction([&] {
        ++calls;
        // The action removes itself while its body is still running, and the line after it must
        // still work. Invoke therefore cannot depend on the list staying unchanged during a call.
        event.RemoveListener(self);
        event.AddListener({&panel, &Panel::OnBuyClick});
    });
    event.AddListener(self);
    event.Invoke();  // the listener added during the call runs from the next Invoke on
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(panel.buys, 0);
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(panel.buys, 1);

    world.Destroy(panel.gameObject());
    world.Tick(0.016f);
    event.Invoke();  // the panel is gone: nothing runs, nothing crashes
    // The listener of the destroyed panel is skipped, not taken out, so it still counts.
    EXPECT_EQ(event.listenerCount(), 1);
}

class ButtonTest : public GuiTest {
protected:
    // Puts a 200 x 100 button in the middle of the screen, so kCentre hits it, and binds one
    // handler. The closing Frame lets the new elements be laid out before a test sends its first
    // touch.
    void SetUp() override {
        Canvas& canvas = MakeCanvas("Canvas");
        image = &MakeImage("Button", canvas.transform(), {0, 0}, {200, 100});
        button = &image->gameObject().AddComponent<Button>();
        panel = &canvas.gameObject().AddComponent<Panel>();
        button->onClick().AddListener({panel, &Panel::OnBuyClick});
        Frame();
    }
    Image* image = nullptr;
    Button* button = nullptr;
    Panel* panel = nullptr;
};

TEST_F(ButtonTest, TapRunsListenersUnlessNotInteractable) {
    Tap(kCentre);
    EXPECT_EQ(panel->buys, 1);
    button->SetInteractable(false);
    Tap(kCentre);
    EXPECT_EQ(panel->buys, 1);
    // Made interactable again first, so that the inactive object is the one thing left that can
    // stop Press.
    button->SetInteractable(true);
    button->gameObject().SetActive(false);
    // Press goes to the button directly, without a pointer, and must still respect the inactive
    // state.
    button->Press();
    EXPECT_EQ(panel->buys, 1);
    button->gameObject().SetActive(true);
    button->Press();
    EXPECT_EQ(panel->buys, 2);
}

TEST_F(ButtonTest, ColorTintShowsPressAndDisabledWithoutTouchingTheColour) {
    image->SetColor({0.2f, 0.4f, 1.0f, 1.0f});  // game code tints the button by affordability
    Down(kCentre);
    EXPECT_EQ(image->tint(), button->colors().pressedColor);
    // 300 units to the side is well past the button's half width of 100.
    Move(kCentre + Vector2{300, 0});  // slid off: the press shows no more
    EXPECT_EQ(image->tint(), button->colors().normalColor);
    Up(kCentre + Vector2{300, 0});
    button->SetInteractable(false);
    EXPECT_EQ(image->tint(), button->colors().disabledColor);
    // The states are shown through the tint, so the colour set by game code is the same after
    // press, slide and disable.
    EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 1.0f, 1.0f));
}

TEST_F(ButtonTest, ScaleTransitionShrinksWhilePressedAndRestores) {
    button->SetTransition(Button::Transition::Scale);
    button->transform().SetLocalScale({2, 2, 2});
    Down(kCentre);
    // The press scales the button's own scale, not one: 2 * 0.9 = 1.8. Shrinking again on the next
    // frame would give 1.62.
    EXPECT_NEAR(button->transform().localScale().x, 1.8f, 1e-5f);
    Frame();  // held: stays pressed, not shrunk again
    EXPECT_NEAR(button->transform().localScale().x, 1.8f, 1e-5f);
    Up(kCentre);
    // Compared without a tolerance: the scale from before the press has to come back exactly.
    EXPECT_EQ(button->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(panel->buys, 1);
    Down(kCentre);
    // No Up follows, so deactivation itself has to end the press and restore the scale.
    button->gameObject().SetActive(false);  // hidden mid-press: the scale comes back
    EXPECT_EQ(button->transform().localScale(), Vector3(2, 2, 2));
}

// The button refreshes only when something above it may have changed; every kind of change
// must still show in the next frame's tint.
TEST_F(ButtonTest, DisabledTintFollowsEveryChangeOfTheGroupsAbove) {
    Transform& canvas = *button->transform().parent();
    RectTransform& outer = MakeRect("Outer", canvas, {0, 0}, {750, 1334});
    RectTransform& inner = MakeRect("Inner", outer, {0, 0}, {750, 1334});
    RectTransform& elsewhere = MakeRect("Elsewhere", canvas, {0, 0}, {750, 1334});
    auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    auto& elsewhereGroup = elsewhere.gameObject().AddComponent<CanvasGroup>();
    // Closed before the button ever moves there, so the later move alone must change the tint.
    elsewhereGroup.SetInteractable(false);
    button->transform().SetParent(&inner, false);
    const Color normal = button->colors().normalColor;
    const Color disabled = button->colors().disabledColor;
    // The steps build on each other and their order matters: each starts from the groups as the
    // step before left them. Ignoring the parents, for instance, gives the normal tint only
    // because the outer group was closed just before. In the last step the same object gets a
    // second group, and the closed one wins over the open one.
    const struct {
        const char* change;
        std::function<void()> apply;
        Color tint;
    } steps[] = {
        {"under two open groups", [] {}, normal},
        {"the outer group closes", [&] { outerGroup.SetInteractable(false); }, disabled},
        {"the inner group ignores its parents", [&] { innerGroup.SetIgnoreParentGroups(true); },
         normal},
        {"it stops ignoring them", [&] { innerGroup.SetIgnoreParentGroups(false); }, disabled},
        {"the outer group is switched off", [&] { outerGroup.SetEnabled(false); }, normal},
        {"and on again", [&] { outerGroup.SetEnabled(true); }, disabled},
        {"the outer group opens", [&] { outerGroup.SetInteractable(true); }, normal},
        {"the button moves under a closed group",
         [&] { button->transform().SetParent(&elsewhere, false); }, disabled},
        {"that group opens while the button is hidden",
         [&] {
             // The group opens and a frame passes while the button is inactive, so the button has
             // to catch up with the change once it is shown again.
             elsewhere.gameObject().SetActive(false);
             elsewhereGroup.SetInteractable(true);
             Frame();
             elsewhere.gameObject().SetActive(true);
         },
         normal},
        {"a closed group is added above it",
         [&] { elsewhere.gameObject().AddComponent<CanvasGroup>().SetInteractable(false); },
         disabled},
    };
    // The change name is printed with a failure, to tell which step broke.
    for (const auto& step : steps) {
        step.apply();
        Frame();
        EXPECT_EQ(image->tint(), step.tint) << step.change;
        Frame();  // and it stays so in a quiet frame
        EXPECT_EQ(image->tint(), step.tint) << step.change;
    }
}

}  // namespace
}  // namespace engine::testing_gui
