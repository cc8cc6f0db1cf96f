// The window protocol: loading and caching by class name, the hook sequence, layers, masks,
// groups, animations on unscaled time, re-opening during a close and the fixed failure lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestEnv.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Image.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowInfo.h"
#include "game/ui/WindowMgr.h"

namespace {

using engine::LogLevel;

// One list for all probes, because WindowMgr creates the windows and a test has no object of its
// own to collect from. It outlives a test, so SetUp clears it.
std::vector<std::string>& Hooks() {
    static std::vector<std::string> hooks;
    return hooks;
}

// Records every hook as "<window>:<hook>".
class ProbeWindow : public BaseWindowWrapper<ProbeWindow> {
public:
    void InitCtrl() override { Note("InitCtrl"); }
    void OnPreOpen() override { Note("OnPreOpen"); }
    void OnOpen() override { Note("OnOpen"); }
    void OnPreClose() override { Note("OnPreClose"); }
    void OnClose() override {
        Note("OnClose");
        // OnClose is the one hook here that also runs the base class's version; the others only
        // leave their note.
        BaseWindow::OnClose();
    }
    void InitMsg() override { Note("InitMsg"); }
    void ClearMsg() override { Note("ClearMsg"); }

private:
    // The window name comes without the template's "Win_" prefix, so entries read like
    // "Plain:OnOpen".
    void Note(const char* hook) { Hooks().push_back(windowName() + ":" + hook); }
};

// A window template with the probe script and the given WindowInfo fields.
std::string Probe(const std::string& name, const std::string& info) {
    // `info` is raw JSON fields without braces, such as "group": 7, placed after the component's
    // type. With an empty `info` the comma is left out too, which keeps the JSON valid.
    return R"({"name": "Win_)" + name +
           R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "WindowInfo")" +
           (info.empty() ? "" : ", " + info) + R"(}, {"type": "ProbeWindow"}],
      "children": [{"name": "Root", "rect": {"sizeDelta": [300, 200]},
                    "components": [{"type": "Image", "sprite": "Atlas/UI/panel"}]}]})";
}

class WindowMgrTest : public UiTestEnv {
protected:
    void SetUp() override {
        UiTestEnv::SetUp();
        // The registry is a singleton that outlasts the fixture, so the flag is static and the
        // type is registered once per process.
        static bool registered = false;
        if (!registered) {
            engine::ComponentRegistry::Instance().Register<ProbeWindow>("ProbeWindow", {});
            registered = true;
        }
        Hooks().clear();
        // Templates are written after the base SetUp, which deletes and recreates the folder they
        // go to.
        WriteTemplate("Win_Plain", Probe("Plain", ""));
        WriteTemplate("Win_Other", Probe("Other", ""));
        WriteTemplate("Win_ModalA", Probe("ModalA", R"("windowType": "Modal", "mask": true)"));
        WriteTemplate("Win_ModalB", Probe("ModalB", R"("windowType": "Modal", "mask": true)"));
        WriteTemplate("Win_GroupA", Probe("GroupA", R"("group": 7)"));
        // Only GroupB has a closing animation, which lets a test see its OnClose arrive later than
        // the rest.
        WriteTemplate("Win_GroupB", Probe("GroupB", R"("group": 7, "closeAnimType": "Alpha")"));
        WriteTemplate("Win_Slide", Probe("Slide", R"("openAnimType": "Position",
            "closeAnimType": "Position", "animTime": 0.5, "defaultPos": [0, -1400, 0],
            "openPos": [0, 10, 0], "mask": true)"));
        WriteTemplate("Win_Pop", Probe("Pop", R"("openAnimType": "ScaleAndAlpha",
            "closeAnimType": "ScaleAndAlpha", "animTime": 0.3, "mask": true)"));
        WriteTemplate("Win_Tip", Probe("Tip", R"("windowType": "Tips", "openPos": [5, 6, 7])"));
        WriteTemplate("Win_Odd", Probe("Odd", R"("openAnimType": "Custom",
            "closeAnimType": "Custom")"));
        WriteTemplate("Win_Empty", Probe("Empty", R"("closeOnEmpty": true)"));
        WriteTemplate("Win_NoScript", R"({"name": "Win_NoScript", "rect": {}})");
    }
    WindowMgr& mgr = WindowMgr::Instance();
    BaseWindow* Window(const std::string& name) { return mgr.FindLoaded(name); }
    // Hands over the hooks noted so far and leaves the list empty, so each check sees only what
    // happened since the last one. Called without using the result, it discards the hooks of the
    // preparation.
    std::vector<std::string> TakeHooks() { return std::exchange(Hooks(), {}); }
};

using Strings = std::vector<std::string>;

TEST_F(WindowMgrTest, HooksRunInProtocolOrderAndTheWindowIsBuiltOnce) {
    mgr.OpenWindow("Plain");
    // InitCtrl belongs to building the window and comes once; the other three return with every
    // opening, as the second OpenWindow below shows. Without an animation, OnOpen follows within
    // the same call.
    EXPECT_EQ(TakeHooks(),
              (Strings{"Plain:InitCtrl", "Plain:OnPreOpen", "Plain:InitMsg", "Plain:OnOpen"}));
    BaseWindow* window = Window("Plain");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->gameObject().name(), "Win_Plain");
    EXPECT_TRUE(window->gameObject().activeSelf());
    EXPECT_TRUE(window->hasOpen);
    // Plain's template names no windowType, which puts it under the normal canvas.
    EXPECT_EQ(&window->transform().parent()->gameObject(), &root->normalCanvas->gameObject());

    mgr.CloseWindow("Plain");
    EXPECT_EQ(TakeHooks(), (Strings{"Plain:ClearMsg", "Plain:OnPreClose", "Plain:OnClose"}));
    EXPECT_FALSE(window->gameObject().activeSelf());
    mgr.OpenWindow("Plain");
    EXPECT_EQ(TakeHooks(), (Strings{"Plain:OnPreOpen", "Plain:InitMsg", "Plain:OnOpen"}));
    EXPECT_EQ(Window("Plain"), window);  // cached, never rebuilt
}

TEST_F(WindowMgrTest, OpeningAnOpenWindowChangesNothing) {
    mgr.OpenWindow("Plain");
    mgr.OpenWindow("Other");
    TakeHooks();
    mgr.OpenWindow("Plain");
    EXPECT_TRUE(TakeHooks().empty());
    EXPECT_EQ(mgr.openList(), (Strings{"Plain", "Other"}));
    // Not brought to the front either.
    EXPECT_LT(Window("Plain")->transform().GetSiblingIndex(),
              Window("Other")->transform().GetSiblingIndex());
}

TEST_F(WindowMgrTest, ClosingAWindowThatIsNotOpenOnlyLoadsItHidden) {
    mgr.CloseWindow("Plain");
    // The window is built to answer the call, hence InitCtrl, but none of the closing hooks run
    // for a window that was not open.
    EXPECT_EQ(TakeHooks(), (Strings{"Plain:InitCtrl"}));
    ASSERT_NE(Window("Plain"), nullptr);
    EXPECT_FALSE(Window("Plain")->gameObject().activeSelf());
    EXPECT_TRUE(mgr.openList().empty());
}

TEST_F(WindowMgrTest, EachLayerHasItsCanvasAndTheLastOpenedIsOnTop) {
    mgr.OpenWindow("ModalA");
    mgr.OpenWindow("Tip");
    mgr.OpenWindow("ModalB");
    EXPECT_EQ(Window("ModalA")->transform().parent(), root->modalCanvas);
    EXPECT_EQ(Window("Tip")->transform().parent(), root->tipCanvas);
    // The last child of the canvas is on top. Counting children rather than expecting a fixed
    // index leaves room for the masks that share the canvas.
    EXPECT_EQ(Window("ModalB")->transform().GetSiblingIndex(), root->modalCanvas->childCount() - 1);
    // A tips window sits 200 units nearer than its open position.
    EXPECT_EQ(Window("Tip")->transform().localPosition(), (engine::Vector3{5, 6, -193}));
}

TEST_F(WindowMgrTest, MaskedWindowsEachHoldAPooledMaskJustBeneathThem) {
    mgr.OpenWindow("ModalA");
    mgr.OpenWindow("ModalB");
    ASSERT_EQ(mgr.maskItemViewList().size(), 2u);
    for (const char* name : {"ModalA", "ModalB"}) {
        BaseWindow* window = Window(name);
        ASSERT_NE(window->mask, nullptr) << name;
        engine::GameObject* mask = window->mask->ItemGO();
        EXPECT_EQ(mask->name(), "Mask");
        EXPECT_TRUE(mask->activeSelf());
        EXPECT_EQ(mask->transform().parent(), root->modalCanvas);
        // The mask's index is exactly one below its window's, so it covers everything behind the
        // window and nothing can slip in between.
        EXPECT_EQ(mask->transform().GetSiblingIndex() + 1, window->transform().GetSiblingIndex());
    }
    EXPECT_NE(Window("ModalA")->mask, Window("ModalB")->mask);

    mgr.CloseWindow("ModalA");
    mgr.CloseWindow("ModalB");
    for (const auto& mask : mgr.maskItemViewList()) {
        // A returned mask stays in the list, hidden and in state None, ready for the next window.
        EXPECT_EQ(mask->State, UIMaskState::None);
        EXPECT_FALSE(mask->ItemGO()->activeSelf());
    }
    // Opened in the opposite order this time; two free masks are enough, so the list keeps its
    // size of 2.
    mgr.OpenWindow("ModalB");
    mgr.OpenWindow("ModalA");
    EXPECT_EQ(mgr.maskItemViewList().size(), 2u);  // reused, not grown
}

TEST_F(WindowMgrTest, OpeningAGroupWindowClosesTheOthersOfItsGroupFirst) {
    mgr.OpenWindow("GroupB");
    mgr.OpenWindow("Plain");
    TakeHooks();
    mgr.OpenWindow("GroupA");
    // GroupA is loaded before GroupB starts to close, and opens without waiting for the fade.
    // GroupB's OnClose is therefore absent here, though GroupB has already left openList.
    EXPECT_EQ(TakeHooks(), (Strings{"GroupA:InitCtrl", "GroupB:ClearMsg", "GroupB:OnPreClose",
                                    "GroupA:OnPreOpen", "GroupA:InitMsg", "GroupA:OnOpen"}));
    EXPECT_EQ(mgr.openList(), (Strings{"Plain", "GroupA"}));
    Seconds(0.5f);  // GroupB's fade ends
    EXPECT_EQ(TakeHooks(), (Strings{"GroupB:OnClose"}));

    // Plain gives no group, which counts as group 0. GroupA belongs to 7 and stays open.
    mgr.CloseGroupWindow(0);  // the ungrouped ones
    EXPECT_EQ(mgr.openList(), (Strings{"GroupA"}));
    mgr.CloseGroupWindow(7);
    EXPECT_TRUE(mgr.openList().empty());
}

TEST_F(WindowMgrTest, AnimationsRunOnUnscaledTimeAndEndInOnOpenAndOnClose) {
    // With the time scale at 0 game time stands still, so any movement below must come from
    // unscaled time.
    W().time().SetTimeScale(0.0f);
    mgr.OpenWindow("Slide");
    BaseWindow* window = Window("Slide");
    EXPECT_EQ(window->transform().localPosition(), (engine::Vector3{0, -1400, 0}));
    EXPECT_TRUE(window->animating());
    TakeHooks();
    // Half of Slide's animTime of 0.5 s. The position must lie strictly between start and end,
    // whatever the easing, and OnOpen must not have run yet.
    Seconds(0.25f);
    EXPECT_TRUE(TakeHooks().empty());
    const float halfway = window->transform().localPosition().y;
    EXPECT_GT(halfway, -1400.0f);
    EXPECT_LT(halfway, 10.0f);
    // Brings the total to 0.55 s, just past the animation's end.
    Seconds(0.3f);
    EXPECT_EQ(TakeHooks(), (Strings{"Slide:OnOpen"}));
    EXPECT_EQ(window->transform().localPosition(), (engine::Vector3{0, 10, 0}));

    mgr.CloseWindow("Pop");  // never opened: nothing
    mgr.OpenWindow("Pop");
    BaseWindow* pop = Window("Pop");
    // Fading in starts from fully transparent. The 0.4 s waits exceed Pop's animTime of 0.3 s, so
    // each animation has ended when it is checked.
    EXPECT_EQ(pop->canvasGroup->alpha(), 0.0f);
    Seconds(0.4f);
    EXPECT_EQ(pop->canvasGroup->alpha(), 1.0f);
    EXPECT_EQ(pop->transform().localScale(), engine::Vector3::one());
    mgr.CloseWindow("Pop");
    Seconds(0.4f);
    EXPECT_FALSE(pop->gameObject().activeSelf());
    // The window lets go of its mask once the closing has ended, which frees the mask for others.
    EXPECT_EQ(pop->mask, nullptr);
}

TEST_F(WindowMgrTest, ReopeningDuringTheCloseAnimationKeepsTheWindowAndItsOneMask) {
    mgr.OpenWindow("Slide");
    Seconds(0.6f);
    mgr.CloseWindow("Slide");
    // 0.2 s into a closing of 0.5 s, so the window is still on its way out when it is opened
    // again.
    Seconds(0.2f);
    TakeHooks();
    mgr.OpenWindow("Slide");
    // Long enough for both the interrupted closing and the new opening. An OnClose from the old
    // animation would show up in the list below, and would hide a window that is meant to be open.
    Seconds(1.0f);
    const Strings hooks = TakeHooks();
    EXPECT_EQ(hooks, (Strings{"Slide:OnPreOpen", "Slide:InitMsg", "Slide:OnOpen"}));
    BaseWindow* window = Window("Slide");
    EXPECT_TRUE(window->gameObject().activeSelf());
    ASSERT_NE(window->mask, nullptr);
    EXPECT_EQ(window->mask->State, UIMaskState::Use);
    // The mask is kept or taken again, but a second one is never added for the same window.
    EXPECT_EQ(mgr.maskItemViewList().size(), 1u);
    EXPECT_EQ(window->mask->ItemGO()->transform().GetSiblingIndex() + 1,
              window->transform().GetSiblingIndex());
}

TEST_F(WindowMgrTest, ATapOutsideTheContentClosesAWindowWithACloseArea) {
    mgr.OpenWindow("Empty");
    BaseWindow* window = Window("Empty");
    ASSERT_NE(window->emptyClose, nullptr);
    EXPECT_EQ(window->emptyClose->name(), "EmptyClose");
    // Index 0 puts the close area beneath the content, so the content gets the taps that land on
    // it and the area gets those beside it.
    EXPECT_EQ(window->emptyClose->transform().GetSiblingIndex(), 0);
    // A tap on the content does nothing; a tap on the close area closes.
    Tap(*window->transform().Find("Root")->gameObject().GetComponent<engine::Image>());
    EXPECT_TRUE(window->hasOpen);
    TapAt({20, 20});  // a corner of the screen, outside the content
    EXPECT_FALSE(window->hasOpen);
}

TEST_F(WindowMgrTest, FailuresWriteTheirFixedLinesAndAreRemembered) {
    engine::LogCapture log;
    mgr.OpenWindow("Missing");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "无法获得窗口Missing资源！"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "open window fail window is null Missing"));
    log.Clear();
    mgr.CloseWindow("Missing");
    // The failed load is remembered: closing logs only the second line, without the resource error
    // that a new attempt would write.
    EXPECT_FALSE(log.Contains("无法获得窗口"));  // no reload is tried
    EXPECT_TRUE(log.Contains(LogLevel::Error, "open window fail window is null Missing"));

    // This template exists but has no components, so loading succeeds and the search for the
    // window script fails.
    mgr.OpenWindow("NoScript");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "预制上没有挂对应的脚本:NoScript"));
    EXPECT_TRUE(mgr.openList().empty());

    log.Clear();
    mgr.OpenWindow("Odd");
    // An animation type of Custom logs an error, yet the hooks checked below run to the end in
    // both directions, so the window cannot stay stuck half open.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "未实现"));
    mgr.CloseWindow("Odd");
    EXPECT_EQ(TakeHooks(), (Strings{"Odd:InitCtrl", "Odd:OnPreOpen", "Odd:InitMsg", "Odd:OnOpen",
                                    "Odd:ClearMsg", "Odd:OnPreClose", "Odd:OnClose"}));
}

TEST_F(WindowMgrTest, InstanceLoadsTheWindowWithoutOpeningIt) {
    // Instance() looks for the template under the class name, so this file must exist before the
    // first call.
    WriteTemplate("Win_ProbeWindow", Probe("ProbeWindow", ""));
    ProbeWindow* probe = ProbeWindow::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(probe->hasOpen);
    EXPECT_EQ(ProbeWindow::Instance(), probe);
    // One InitCtrl for two Instance() calls: the second returns the loaded window, and no opening
    // hook has run.
    EXPECT_EQ(TakeHooks(), (Strings{"ProbeWindow:InitCtrl"}));
}

}  // namespace
