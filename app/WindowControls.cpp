/*
 * Works the game's windows the way a player would: finds a button by window name and path, checks
 * that a tap would reach it, then sends a press and release at its centre into the session's
 * world. Locate makes the checks, LocateWaiting puts the waits for animations and message tips
 * around it, and Press, Close and InWindow build on that. Failure is a returned sentence and
 * success an empty string, so callers can hand a reason up unchanged. Waits and taps run frames of
 * the session, so window state read before one may be out of date after it.
 */
#include "app/WindowControls.h"

#include <algorithm>
#include <array>

#include "app/ControlPaths.h"
#include "app/HeadlessSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/UILayoutPass.h"
#include "game/scene/FlyRewardProxy.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/GuideOverlay.h"
#include "game/ui/TopDataWindow.h"
#include "game/ui/WindowInfo.h"
#include "game/ui/WindowMgr.h"

namespace app {
namespace {

// Message tips come and go by themselves, so this window is waited out when it covers a control,
// and left out of clean-up and of the opened list.
constexpr std::string_view kTipWindow = "MsgTipWindow";
constexpr std::string_view kMainWindow = "MainWindow";
constexpr std::string_view kFlyReward = "Root/FlyReward";
constexpr float kFlyInSeconds = 2.2f;  // the bubble's entry move takes 2 s

std::string Quote(std::string_view text) {
    return std::string("\"").append(text).append("\"");
}

// Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre. The cast is unchecked:
// `t` must be a RectTransform. The result goes straight to Raycast and the pointer input, so world
// corners are taken as screen positions here.
engine::Vector2 Centre(const engine::Transform& t) {
    const auto corners = static_cast<const engine::RectTransform&>(t).GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// The first descendant (depth first, in sibling order) named `name`.
engine::Transform* FindNamed(engine::Transform& node, std::string_view name,
                             std::vector<engine::Transform*>& out) {
    // Matches are appended to `out`, and the search goes on below a match. The return value is the
    // front of `out`, so it is this name's first match only if `out` came in empty; Close shares
    // one list between several names and ignores it.
    for (int i = 0; i < node.childCount(); ++i) {
        engine::Transform* child = node.GetChild(i);
        if (child->gameObject().name() == name) {
            out.push_back(child);
        }
        FindNamed(*child, name, out);
    }
    return out.empty() ? nullptr : out.front();
}

engine::Rect ScreenRect(const engine::Transform& t) {
    const auto corners = static_cast<const engine::RectTransform&>(t).GetWorldCorners();
    return engine::Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

// A control in a scroll list outside its viewport is brought into view, as a drag of the list
// would: the content moves by the distance from the control to the viewport's centre.
bool ScrollIntoView(engine::Transform& control, engine::Vector2 centre) {
    // The nearest enclosing scroll view that has content decides the outcome; lists further out
    // are not looked at. False means that nothing moved.
    for (engine::Transform* t = control.parent(); t != nullptr; t = t->parent()) {
        auto* scroll = t->gameObject().GetComponent<engine::ScrollRect>();
        if (scroll == nullptr || scroll->content() == nullptr) {
            continue;
        }
        engine::Transform* viewport =
            scroll->viewport() ? static_cast<engine::Transform*>(scroll->viewport()) : t;
        const engine::Rect view = ScreenRect(*viewport);
        // The centre is what gets tapped, so a control cut off at the viewport's edge stays put as
        // long as its centre shows.
        if (view.Contains(centre)) {
            return false;
        }
        // Distances are measured on screen but the content moves in its own units, hence the
        // division. With the view's centre at y 500, the control at 100 and a scale of 2, the
        // content moves up by 200 units. A scale of zero would divide by zero, so 1 stands in.
        const float scale = t->lossyScale().y > 0.0f ? t->lossyScale().y : 1.0f;
        const engine::Vector2 shift{scroll->horizontal() ? (view.center().x - centre.x) / scale : 0,
                                    scroll->vertical() ? (view.center().y - centre.y) / scale : 0};
        engine::RectTransform& content = *scroll->content();
        content.SetAnchoredPosition(content.anchoredPosition() + shift);
        // Movement left over from earlier would carry the control away from the spot just
        // computed.
        scroll->StopMovement();
        return true;
    }
    return false;
}

}  // namespace

WindowControls::WindowControls(HeadlessSession& session) : session_(session) {}

// The checks run from the window down to the pointer, so the reason names the first obstacle:
// window not open, no such control, hidden, faded out, not a button, disabled, covered. `where` is
// also filled in when the control turns out to be covered; `button` is written on success alone.
std::string WindowControls::Locate(std::string_view window, std::string_view path,
                                   engine::Vector2& where, engine::Button** button) {
    WindowMgr& windows = WindowMgr::Instance();
    BaseWindow* win = windows.FindLoaded(window);
    // The first-time guidance's overlay is not a window but its skip button is a control.
    engine::Transform* from = nullptr;
    if (window == "GuideOverlay") {
        GuideOverlay* overlay = GuideOverlay::Find();
        if (overlay == nullptr || !overlay->shown) {
            return "the guidance is not shown";
        }
        from = &overlay->transform();
    } else if (win == nullptr || !win->hasOpen) {
        return "the window " + std::string(window) + " is not open";
    } else {
        from = &win->transform();
    }
    engine::Transform* node = from->Find(path);
    if (node == nullptr) {
        return "the window " + std::string(window) + " has no control " + Quote(path);
    }
    const std::string what = Quote(path) + " of " + std::string(window);
    engine::GameObject& object = node->gameObject();
    if (!object.activeInHierarchy()) {
        return "the control " + what + " is hidden";
    }
    // An object can be active and still invisible through its canvas group, so alpha needs its own
    // test. A half-faded control passes.
    const engine::CanvasGroup::State group = engine::CanvasGroup::Resolve(object);
    if (group.alpha <= 0.0f) {
        return "the control " + what + " is faded out";
    }
    auto* control = object.GetComponent<engine::Button>();
    if (control == nullptr) {
        return "the control " + what + " is not a button";
    }
    if (!control->IsInteractable()) {
        return "the control " + what + " is disabled";
    }
    engine::World& world = session_.world();
    // Positions come from the last layout, which may predate changes made since; without this pass
    // the centre could be stale.
    engine::UILayoutPass::Run(world);
    where = Centre(*node);
    if (ScrollIntoView(*node, where)) {
        // Scrolling moved the control, so the first centre now points at something else and has to
        // be read again.
        engine::UILayoutPass::Run(world);
        where = Centre(*node);
    }
    const engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) {
        return "no pointer routing in this run";
    }
    const engine::RaycastResult hit = events->Raycast(where);
    // The topmost hit may be a label or icon inside the button, so a hit on a descendant counts as
    // reaching it. No hit at all also fails, with no covering object to name.
    if (hit.gameObject == nullptr || !hit.gameObject->transform().IsChildOf(*node)) {
        std::string by;
        if (hit.gameObject != nullptr) {
            // "Win_MsgTipWindow/btnClose": the covering object with the window it belongs to.
            std::string owner = hit.gameObject->name();
            for (engine::Transform* t = hit.gameObject->transform().parent(); t != nullptr;
                 t = t->parent()) {
                const std::string& name = t->gameObject().name();
                // `rfind` from position 0 is a prefix test, and `substr(4)` drops "Win_". The walk
                // ends at the nearest such ancestor; without one the object's bare name is
                // reported.
                if (name.rfind("Win_", 0) == 0) {
                    owner = name.substr(4) + "/" + owner;
                    break;
                }
            }
            by = " by " + Quote(owner);
        }
        return "the control " + what + " is covered" + by;
    }
    if (button != nullptr) {
        *button = control;
    }
    return {};
}

// Press and release are queued at the same point before the frame runs, so the pointer has no
// distance to travel that could pass for a drag. The point must come from the current layout.
void WindowControls::TapAt(engine::Vector2 screen) {
    engine::Input& input = session_.world().input();
    input.PushPointerDown(screen);
    input.PushPointerUp(screen);
    session_.RunFrames(1);
}

// The frame limit keeps an animation that does not end from hanging the run. Reaching it is not
// reported; the checks that follow judge whatever state is there.
void WindowControls::Settle() {
    // A player waits for a window to finish sliding in before tapping it.
    for (int frame = 0; frame < 120 && WindowMgr::Instance().AnyAnimating(); ++frame) {
        session_.RunFrames(1);
    }
}

void WindowControls::WaitOutTip() {
    // A message tip lies over everything for its 2 s; a player waits for it to go.
    for (int frame = 0; frame < 180 && WindowMgr::Instance().IsOpen(kTipWindow); ++frame) {
        session_.RunFrames(1);
    }
}

void WindowControls::WaitGrown(std::string_view window, std::string_view path) {
    // A panel that pops in by its own animation is not ready until it has its full size.
    const BaseWindow* win = WindowMgr::Instance().FindLoaded(window);
    engine::Transform* node = win != nullptr ? win->transform().Find(path) : nullptr;
    engine::Transform* canvas = win != nullptr ? win->transform().parent() : nullptr;
    if (node == nullptr || canvas == nullptr) {
        return;
    }
    // Full size is the canvas's own scale, as a panel at local scale 1 inherits it: on a canvas
    // scaled 0.5 the panel is ready from 0.49. The 2% margin spares waiting for an exact float.
    // After 60 frames the wait ends without an error.
    for (int frame = 0; frame < 60; ++frame) {
        const float full = canvas->lossyScale().x;
        if (full <= 0.0f || node->lossyScale().x >= 0.98f * full) {
            return;
        }
        session_.RunFrames(1);
    }
}

std::string WindowControls::LocateWaiting(std::string_view window, std::string_view path,
                                          engine::Vector2& where) {
    Settle();
    WaitGrown(window, path);
    std::string why = Locate(window, path, where);
    // The retry hangs on the words " is covered" in Locate's message, so rewording that message
    // would switch it off. A control covered by something else fails at once, since waiting for
    // the tip would not uncover it.
    if (!why.empty() && why.find(" is covered") != std::string::npos &&
        WindowMgr::Instance().IsOpen(kTipWindow)) {
        WaitOutTip();
        Settle();
        why = Locate(window, path, where);
    }
    return why;
}

// An empty result means that the tap was sent, not that the button had the effect wanted; callers
// check that themselves.
std::string WindowControls::Press(std::string_view window, std::string_view path) {
    engine::Vector2 where;
    if (std::string why = LocateWaiting(window, path, where); !why.empty()) {
        return why;
    }
    TapAt(where);
    return {};
}

std::string WindowControls::Close(std::string_view window) {
    BaseWindow* win = WindowMgr::Instance().FindLoaded(window);
    if (win == nullptr || !win->hasOpen) {
        return "the window " + std::string(window) + " is not open";
    }
    Settle();
    // Its close buttons first, then its OK button (a window that only confirms, such as the
    // new product's).
    std::vector<engine::Transform*> found;
    // Names are searched one after another into the same list, so every btnClose is tried before
    // the first btnOK, wherever they sit in the window.
    for (std::string_view name : {"btnClose", "btnOK", "btnOk"}) {
        FindNamed(win->transform(), name, found);
    }
    std::string why = "the window " + std::string(window) + " has no close or OK button";
    for (engine::Transform* close : found) {
        // The path from the window's root to this button.
        std::string path;
        // Each step puts the parent's name in front, giving for example "Root/Panel/btnClose". The
        // loop reaches the window's root because the buttons were found beneath it.
        for (engine::Transform* t = close; t != &win->transform(); t = t->parent()) {
            path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
        }
        engine::Vector2 where;
        why = LocateWaiting(window, path, where);
        if (why.empty()) {
            TapAt(where);
            return {};
        }
    }
    // A full-screen window without a close button of its own (the shop) borrows the top bar's.
    auto* top = dynamic_cast<TopDataWindow*>(WindowMgr::Instance().FindLoaded("TopDataWindow"));
    // Applies only if the window has no such button of its own; if it has some and none can be
    // tapped, the last one's reason is returned. The name check keeps the top bar's button from
    // closing a different window.
    if (found.empty() && top != nullptr && top->hasOpen && top->closeWindowName == window &&
        top->btnClose != nullptr && top->btnClose->gameObject().activeSelf()) {
        return Press(control::kTopClose.window, control::kTopClose.path);
    }
    return why;
}

std::string WindowControls::TapOutside(std::string_view window) {
    BaseWindow* win = WindowMgr::Instance().FindLoaded(window);
    if (win == nullptr || !win->hasOpen) {
        return "the window " + std::string(window) + " is not open";
    }
    if (win->emptyClose == nullptr) {
        return "the window " + std::string(window) + " does not close on a tap outside";
    }
    Settle();
    engine::World& world = session_.world();
    engine::UILayoutPass::Run(world);
    const engine::EventSystem* events = engine::EventSystem::current();
    const engine::Vector2 size{static_cast<float>(world.screen().width()),
                               static_cast<float>(world.screen().height())};
    // The first point of a coarse grid, from the bottom up, where the close area is on top.
    for (int row = 1; row < 16; ++row) {
        // Columns run over 1 to 7 eighths and rows over 1 to 15 sixteenths, so the screen's edges
        // are not probed. On a 750 x 1334 screen the first point is (93.75, 83.375).
        for (int column = 1; column < 8; ++column) {
            const engine::Vector2 point{size.x * static_cast<float>(column) / 8.0f,
                                        size.y * static_cast<float>(row) / 16.0f};
            const engine::RaycastResult hit =
                events ? events->Raycast(point) : engine::RaycastResult{};
            // The close area itself must be hit; a child or anything lying over it does not count.
            // Without an event system the hit is empty and no point matches, as `emptyClose` was
            // checked above.
            if (hit.gameObject == win->emptyClose) {
                TapAt(point);
                return {};
            }
        }
    }
    return "no part of the close area of " + std::string(window) + " is uncovered";
}

std::string WindowControls::Setting(bool music) {
    if (std::string why = Press(control::kSettingOpener.window, control::kSettingOpener.path);
        !why.empty()) {
        return why;
    }
    const ControlPath& which = music ? control::kMusic : control::kVibrate;
    const std::string why = Press(which.window, which.path);
    // Runs even if the press failed, so the settings do not stay open over later steps. The
    // press's reason is the one returned; the result of closing is dropped.
    Close("SettingWindow");
    Settle();
    return why;
}

std::string WindowControls::Collect() {
    return Press(control::kCollect.window, control::kCollect.path);
}

bool WindowControls::Built(std::string_view window) {
    return WindowMgr::Instance().GetWindow(std::string(window)) != nullptr;
}

// Opens `window` through its opener if needed, taps `control` in it, then closes what was opened
// on the way. `fallback` stands in when the window is not built or lacks the control, and its
// result is returned as this method's own.
std::string WindowControls::InWindow(std::string_view openerWindow, std::string_view openerPath,
                                     std::string_view window, const std::string& control,
                                     const std::function<std::string()>& fallback,
                                     float settleSeconds,
                                     const std::function<void()>& beforePress) {
    const std::vector<std::string> before = OpenWindows();
    std::string why;
    if (!Built(window)) {
        why = fallback();
    } else {
        const bool wasOpen = WindowMgr::Instance().IsOpen(window);
        if (!wasOpen && !openerPath.empty()) {
            // A failed opener means no tap was sent, so there is no opened window to clean up.
            if (std::string opener = Press(openerWindow, openerPath); !opener.empty()) {
                return opener;
            }
        }
        Settle();
        if (beforePress && WindowMgr::Instance().IsOpen(window)) {
            beforePress();
        }
        engine::Vector2 where;
        why = LocateWaiting(window, control, where);
        BaseWindow* win = WindowMgr::Instance().FindLoaded(window);
        // Separates a control that does not exist, which goes to the fallback, from one that is
        // hidden, disabled or covered, which is reported as a player would meet it.
        const bool noSuchControl = win != nullptr && win->transform().Find(control) == nullptr;
        if (why.empty()) {
            TapAt(where);
            if (settleSeconds > 0) {
                session_.RunSeconds(settleSeconds);
            }
        } else if (noSuchControl) {
            why = fallback();
        }
    }
    // Runs after the fallback too, and after a failed tap, so windows that were not open at the
    // start do not pile up between calls.
    CloseOpenedSince(before);
    return why;
}

// Works through the list from its end: with MainWindow open before and MainWindow, A, B open now,
// B is closed first, then A. Comparison is by name, so a window that was already open stays. The
// list is a copy because closing changes the manager's own.
void WindowControls::CloseOpenedSince(const std::vector<std::string>& before) {
    const std::vector<std::string> now = OpenWindows();
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (*it == kTipWindow || std::find(before.begin(), before.end(), *it) != before.end()) {
            continue;
        }
        if (!Close(*it).empty()) {
            WindowMgr::Instance().CloseWindow(*it);  // a window without a close button
        }
    }
    Settle();
}

std::string WindowControls::FlyingReward(::FlyRewardType kind, const std::string& control,
                                         const std::function<std::string()>& fallback) {
    BaseWindow* main = WindowMgr::Instance().FindLoaded(kMainWindow);
    engine::Transform* node = main != nullptr ? main->transform().Find(kFlyReward) : nullptr;
    auto* proxy = node != nullptr ? node->gameObject().GetComponent<FlyRewardProxy>() : nullptr;
    // A found proxy implies that `main` is not null, so the order of these two tests matters.
    if (proxy == nullptr || !main->hasOpen) {
        return fallback();
    }
    if (!proxy->inFly || proxy->curRewardType != kind) {
        // The bubble the player waits for: this kind, from the side of the screen.
        proxy->StopAnim();
        proxy->ShowKind(kind);
        // ShowKind can decline to launch a bubble, so the flag is read again before spending time
        // on the flight.
        if (!proxy->inFly) {
            return "no flying reward: nothing earns yet";
        }
        session_.RunSeconds(kFlyInSeconds);
    }
    return InWindow(control::kFlyBubble.window, control::kFlyBubble.path, "FlyRewardWindow",
                    control, fallback);
}

// Returned by value, so a list taken before some taps stays as it was for comparing afterwards.
std::vector<std::string> WindowControls::OpenWindows() {
    return WindowMgr::Instance().openList();
}

std::vector<std::string> WindowControls::DrainOpened() {
    std::vector<std::string> opened = WindowMgr::Instance().DrainOpened();
    std::erase(opened, std::string(kTipWindow));
    return opened;
}

}  // namespace app
