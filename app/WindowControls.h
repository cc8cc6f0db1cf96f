#pragma once
// WindowControls: the driver's hands on the windows. A control is found by its path in an
// open window ("Root/BG/BtnCollect" in "MainWindow") and pressed the way a finger does: a
// pointer press and release at the centre of its rect on screen, routed by the UI's own event
// system. Before pressing, the control must be
//   - in a window that is open (an opening animation is waited out),
//   - visible: active, and not faded out by a fade group above it,
//   - enabled: an interactable button (fade groups above it agreeing),
//   - not covered: the UI raycast at that point hits the control (or its own children).
// Otherwise nothing is pressed and the call says why, for the driver's "(no effect)" line.
//
// The windows of play (CEO, missions, shop, spin, rewards, offline) are reached the same way:
// open the window through its button, press the control, close the window through its close
// button; see PlayerControls for the model-side checks the driver still uses where a window
// is not built.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "game/scene/FlyRewardType.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace app {

class HeadlessSession;

class WindowControls {
public:
    explicit WindowControls(HeadlessSession& session);

    // Presses the control; "" when it was pressed, else why not.
    std::string Press(std::string_view window, std::string_view path);
    // Where the control is on screen (pixels, origin bottom left), or why it cannot be pressed.
    std::string Locate(std::string_view window, std::string_view path, engine::Vector2& where,
                       engine::Button** button = nullptr);

    // The window's close button: the first button named "btnClose" in it that can be pressed,
    // else its OK button ("btnOK", "btnOk": a window that only confirms).
    std::string Close(std::string_view window);
    // A tap on the window's tap-outside area, where no content covers it.
    std::string TapOutside(std::string_view window);
    // The settings window's music or vibration switch: opened from the top bar's settings
    // button, pressed, closed again with its close button.
    std::string Setting(bool music);
    // The main window's collect button.
    std::string Collect();

    // A control of one of the windows of play, reached as a player does: the opener button
    // (window, path) opens `window`, then `control` is pressed and the window closed again.
    // While that window is not built, or has no such control (a card of another name),
    // `fallback` does the control's work with the model's own checks instead. `beforePress`
    // runs once the window is open (a list scrolled to the card); `settleSeconds` of play follow
    // the press (a wheel that turns before it pays).
    std::string InWindow(std::string_view openerWindow, std::string_view openerPath,
                         std::string_view window, const std::string& control,
                         const std::function<std::string()>& fallback, float settleSeconds = 0,
                         const std::function<void()>& beforePress = {});
    // The flying reward of the main window: a bubble of `kind` is sent (unless one flies
    // already), it enters the screen, it is tapped, and `control` of the reward window that
    // opens is pressed; `fallback` serves where the main window has no bubble.
    std::string FlyingReward(::FlyRewardType kind, const std::string& control,
                             const std::function<std::string()>& fallback);
    // Whether the window's template exists (loads it hidden on first use).
    static bool Built(std::string_view window);

    // Closes, through the manager, the windows opened since `before` that are still open
    // (a tip closes by itself and stays), newest first: what a player's close buttons do after
    // a command that worked inside a window.
    void CloseOpenedSince(const std::vector<std::string>& before);

    // The windows open now, in the order they were opened.
    static std::vector<std::string> OpenWindows();
    // Every window asked to open since the last call, except the message tip (its texts are
    // the dump's "tips").
    static std::vector<std::string> DrainOpened();

private:
    void TapAt(engine::Vector2 screen);
    // Locate, after waiting out window animations and a message tip lying over the control.
    std::string LocateWaiting(std::string_view window, std::string_view path,
                              engine::Vector2& where);
    void WaitOutTip();
    void WaitGrown(std::string_view window, std::string_view path);
    // Runs frames until no window is animating (at most one second).
    void Settle();

    HeadlessSession& session_;
};

}  // namespace app
